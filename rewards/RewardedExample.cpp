/*
 * Turns a request for a rewarded video into a call of the ad manager, and the manager's later
 * report into the payout. The request leaves its kind and button in rewardType and btn, which are
 * read only when the video ends, so both must stay unchanged while one plays; VideoShowing guards
 * that. Watched or not, each video ends in ButtonBack.
 */
#include "rewards/RewardedExample.h"

#include "economy/BankGUI.h"
#include "economy/BuyCoin.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "rewards/AdsManager.h"

RewardedExample::RewardedExample()
    : typeDic{{RewardType::Bank10, "Bank10"}, {RewardType::coin500, "coin500"},
              {RewardType::fullWallHealth, "fullWallHealth"}} {}

void RewardedExample::Awake() {
  engine::PublishInstance(Instance, this);
  _adUnitId = androidAdUnitId;
}

void RewardedExample::Start() { engine::Debug::Log("Loading Ad: {}", _adUnitId); }

bool RewardedExample::VideoShowing(RewardType type) {
  // Without an ad manager nothing counts as playing, so the request goes on to ShowAd, which logs
  // the failure and gives the button back.
  if (!AdsManager::Instance || !AdsManager::Instance->IsShowing()) return false;
  // The video on the screen keeps its reward: this request is not remembered.
  engine::Debug::LogWarning("Rewarded video \"{}\" not shown: another video is playing", typeDic[type]);
  return true;
}

void RewardedExample::ShowRewarded(RewardType type, engine::ui::Button* button) {
  if (VideoShowing(type)) return;
  btn = button;
  rewardType = type;
  // The button goes off before ShowAd, which can end the request at once when there is no manager;
  // in the reverse order the button would stay off.
  if (button) button->interactable = false;
  ShowAd();
}

void RewardedExample::ShowRewarded(RewardType type) {
  if (VideoShowing(type)) return;
  rewardType = type;
  ShowAd();
}

void RewardedExample::ShowAd() {
  if (!AdsManager::Instance) {
    engine::Debug::LogError("Rewarded video \"{}\": no ad manager shows it; nothing is granted", typeDic[rewardType]);
    OnAdClosedWithoutReward();
    return;
  }
  AdsManager::Instance->ShowRewardedADS(typeDic[rewardType], this);
}

// Pays by the remembered kind. A missing wallet or bank panel is logged and pays nothing, but the
// button still comes back.
void RewardedExample::OnAdShowComplete() {
  switch (rewardType) {
    case RewardType::coin500:
      if (CoinManager::Instance) CoinManager::Instance->AddCoinandSave(BuyCoin::kVideoCoins);
      else engine::Debug::LogError("Rewarded video \"coin500\": no wallet in this scene pays the coins");
      break;
    case RewardType::Bank10:
      if (BankGUI::Instance) BankGUI::Instance->AdCollect();
      else engine::Debug::LogError("Rewarded video \"Bank10\": no bank panel in this scene collects");
      break;
    case RewardType::fullWallHealth:
      break;  // the battle refilled the wall when it asked for the video
  }
  ButtonBack();
}

void RewardedExample::OnAdClosedWithoutReward() { ButtonBack(); }

void RewardedExample::ButtonBack() {
  // The handle gives null when no button was remembered or the button is gone.
  if (engine::ui::Button* b = btn.get()) b->interactable = true;
}

void RewardedExample::OnAdLoaded(const std::string& /*placementId*/) {}
void RewardedExample::OnAdShowStart(const std::string& /*placementId*/) {}
void RewardedExample::OnAdShowClick(const std::string& /*placementId*/) {}
