#pragma once
// The long-lived ad manager: starts the ad service and shows rewarded videos by placement.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class RewardedExample;

/// One for the whole run, made with the start scene. It starts the ad service with the
/// application key of the settings, passes the app's pause state on and hands the watched video
/// to the requester of the last video, which grants the reward. A video that ends without a
/// reward gives the requester its button back.
class AdsManager : public engine::Component {
 public:
  /// The setting that holds the ad service's application key.
  static constexpr const char* kAppKeySetting = "adAppKey";

  /// The one ad manager.
  static inline AdsManager* Instance = nullptr;

  engine::Handle<RewardedExample> temp;  // the requester of the last rewarded video

  /// Shows a rewarded video of placement `name` for `requester`: at once when one is available,
  /// else after asking for a load (the show does not wait for it).
  void ShowRewardedADS(const std::string& name, RewardedExample* requester);
  /// A video has been asked for and has not ended yet.
  bool IsShowing() const { return showing_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Rewarded(const std::string& placement);
  /// The video closed or could not be shown: without its reward, the requester's button comes back.
  void Ended(const std::string& placement);

  bool rewarded_ = false;  // the video now showing has paid its reward
  bool showing_ = false;   // a video was asked for and has not closed or failed yet
};
