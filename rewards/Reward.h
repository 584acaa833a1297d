#pragma once
// A link button of the start menu (the video channel or the store page) with its one-time reward.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UI.h"

/// Opens its page in the browser at every click and pays 10 gems on the first. The button's
/// object holds, as its second child, the marker of the reward not yet taken. The store-page
/// button does not show in the alternative store's build.
class Reward : public engine::Component {
 public:
  /// Which page: the video channel or the store page.
  enum class RewardType : int { subcribe = 0, rate = 1 };
  /// The gems of the first visit.
  static constexpr int kGems = 10;
  /// Settings of the two pages.
  static constexpr const char* kVideoChannelSetting = "videoChannelUrl";
  static constexpr const char* kStorePageSetting = "storePageUrl";

  RewardType type = RewardType::subcribe;        // the page it opens
  engine::Handle<engine::ui::Button> button;     // the link button

  /// The page of `type` from the settings (empty for another value).
  std::string GetURL() const;
  /// Opens the page; pays the gems the first time. A page that is not an http(s) address, or
  /// that the browser refused, is logged and pays nothing.
  void Click();
  /// Shows the marker while the reward is not taken (and hides the store-page button in the
  /// alternative store's build).
  void Activate();

  void Start() override;

 private:
  engine::Routine ActivateOnceStored();
  engine::GameObject* Marker() const;
};
