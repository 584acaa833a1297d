#pragma once
// The game's own stand-in for an ad mediation service: its "videos" are short cards that the
// scene's video screen plays.
#include <string>

#include "platform/AdService.h"

namespace platform {

/// Rewarded videos played on VideoScreen::Instance. It starts only with an application key of 9
/// lowercase hexadecimal characters; one card is always loaded once it has started, and a shown
/// card needs a load before the next one is available. Every callback is posted to the main
/// thread and raised in the next frame's task step.
class InGameAdService : public AdService {
 public:
  /// Logs whether the service has started and whether a video screen is there.
  void ValidateIntegration() override;
  /// Throws AdServiceError (without the key in its text) when `appKey` is not 9 lowercase
  /// hexadecimal characters; the service then stays stopped.
  void Init(const std::string& appKey) override;
  bool IsRewardedVideoAvailable() const override;
  void LoadRewardedVideo() override;
  /// Plays a card on the scene's screen. Not started, without a screen or while a card plays:
  /// logs why and raises RewardedVideoShowFailed.
  void ShowRewardedVideo(const std::string& placement) override;
  /// Holds or lets go the card that plays.
  void OnApplicationPause(bool paused) override;

  bool started() const { return started_; }
  /// A key that the service takes: 9 characters, each 0-9 or a-f.
  static bool IsValidKey(const std::string& appKey);

 private:
  /// Raises `event` with `placement` in the next frame's task step.
  void Deliver(engine::Event<std::string>& event, const std::string& placement);
  void Ended(const std::string& placement, bool watched);

  bool started_ = false;  // Init took the key
  bool loaded_ = false;   // a card is ready to show
  bool playing_ = false;  // a card is on the screen
};

}  // namespace platform
