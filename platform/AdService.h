#pragma once
// The ad mediation service: rewarded videos shown by placement name.
#include <stdexcept>
#include <string>

#include "engine/Event.h"

namespace platform {

/// The ad service could not start (a bad application key, no service on this device).
class AdServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What the game uses of an ad mediation service. Its callbacks are raised on the main thread,
/// in the frame's task step, with no sender; each carries the placement name.
class AdService {
 public:
  virtual ~AdService() = default;

  /// Checks how the service is wired into the app and writes what it finds to the debug log.
  virtual void ValidateIntegration() = 0;
  /// Starts the service with the application key; throws AdServiceError when it cannot start.
  virtual void Init(const std::string& appKey) = 0;
  /// A rewarded video is loaded and can be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  /// Asks for a rewarded video to be loaded; it does not wait for it.
  virtual void LoadRewardedVideo() = 0;
  /// Shows a rewarded video for `placement`; the outcome comes through the callbacks.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  /// The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) = 0;

  engine::Event<std::string> RewardedVideoRewarded;    // watched to the end: the reward is due
  engine::Event<std::string> RewardedVideoClosed;      // the video closed (after Rewarded when watched)
  engine::Event<std::string> RewardedVideoShowFailed;  // no video was shown

  /// The game's ad service (not owned), or nullptr while the app has set none.
  static AdService* Current() { return current_; }
  static void SetCurrent(AdService* service) { current_ = service; }

 private:
  static inline AdService* current_ = nullptr;  // the game's ad service, owned by the app
};

}  // namespace platform
