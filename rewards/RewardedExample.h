#pragma once
// The scene's requester of rewarded videos: what was asked for, and the reward once watched.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

/// One per scene that offers videos. It remembers the kind of the last request (and the button
/// of the last request that gave one) and grants that kind when the ad manager reports the video
/// watched: 500 coins, the bank's content with a tenth more, or nothing for the wall's second
/// chance (the battle refilled the wall when it asked).
class RewardedExample : public engine::Component {
 public:
  /// The three rewards; each placement is named like its value.
  enum class RewardType : int { Bank10 = 0, coin500 = 1, fullWallHealth = 2 };

  /// The requester of the loaded scene (the most recent one).
  static inline RewardedExample* Instance = nullptr;

  std::string _adUnitId;                             // the ad unit named in the log
  std::string androidAdUnitId = "Rewarded_Android";  // the ad unit on Android phones
  engine::Handle<engine::ui::Button> btn;            // the button of the last request that gave one
  std::string iosAdUnitId = "Rewarded_iOS";          // the ad unit on iPhones
  RewardType rewardType = RewardType::Bank10;        // the kind of the last request
  std::map<RewardType, std::string> typeDic;         // the placement of each kind

  RewardedExample();

  /// Asks for a video of `type`; `button` stays off until the video ends (with the reward, or
  /// closed early, or not shown at all). While another video plays, the request is only logged.
  void ShowRewarded(RewardType type, engine::ui::Button* button);
  /// Asks for a video of `type` without a button (an earlier button stays remembered).
  void ShowRewarded(RewardType type);
  /// Shows the video of the remembered kind through the ad manager.
  void ShowAd();
  /// The video was watched: grants the remembered kind and turns the remembered button back on.
  void OnAdShowComplete();
  /// The video ended without a reward (closed early or not shown): the remembered button comes
  /// back on, so that the player can ask again.
  void OnAdClosedWithoutReward();
  void OnAdLoaded(const std::string& placementId);
  void OnAdShowStart(const std::string& placementId);
  void OnAdShowClick(const std::string& placementId);

  void Awake() override;
  void Start() override;

 private:
  /// True (and logged) when another video is on the screen, which keeps its own reward.
  bool VideoShowing(RewardType type);
  void ButtonBack();
};
