/*
 * Opens a web page on each click and pays gems for the first successful visit. Start binds the
 * button and waits for the save store, then Activate sets what is visible. Click goes through
 * address check, browser, payment and stored flag in that order, and ends with Activate so the
 * marker follows the flag.
 */
#include "rewards/Reward.h"

#include "core/SaveSerial.h"
#include "core/SceneController.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "platform/Settings.h"
#include "platform/WebLinks.h"

namespace {

bool AltStore() { return SceneController::Instance && SceneController::Instance->isAltStore; }

}  // namespace

void Reward::Start() {
  if (button) whileAlive().Add(button->onClick, [this] { Click(); });
  else engine::Debug::LogError("Reward: a link reward without its button");
  StartCoroutine(ActivateOnceStored());
}

engine::Routine Reward::ActivateOnceStored() {
  co_await engine::WaitForInstance(SaveSerial::Instance);
  Activate();
}

std::string Reward::GetURL() const {
  switch (type) {
    case RewardType::subcribe: return platform::Settings::Current().GetString(kVideoChannelSetting, "");
    case RewardType::rate: return platform::Settings::Current().GetString(kStorePageSetting, "");
  }
  return {};
}

void Reward::Click() {
  const std::string url = GetURL();
  if (!platform::IsWebAddress(url)) {
    engine::Debug::LogError("Reward: the page \"{}\" is not an http(s) address; not opened", url);
    return;
  }
  // Nothing is paid or stored until the browser has accepted the page, so a failed visit leaves
  // the reward open.
  if (!platform::WebLinks::Current().OpenURL(url)) {
    engine::Debug::LogError("Reward: the browser did not open {}", url);
    return;
  }
  SaveSerial& store = *SaveSerial::Instance;
  const int flag = static_cast<int>(type);
  if (store.GetRewardType(flag) == 0) {
    if (!CoinManager::Instance) {
      engine::Debug::LogError("Reward: no wallet pays the gems of the visit");
      // Leaves before the flag is written, so a later click can still pay.
      return;
    }
    CoinManager::Instance->AddGem(kGems);
  }
  store.SetRewardType(flag, 1);
  Activate();
}

engine::GameObject* Reward::Marker() const {
  // Index 1 is the second child; reordering the button's children in the scene would switch the
  // wrong object.
  engine::GameObject* marker = button ? button->gameObject().GetChild(1) : nullptr;
  if (!marker) engine::Debug::LogError("Reward: the link button has no marker");
  return marker;
}

void Reward::Activate() {
  if (!SaveSerial::Instance) return;
  const bool untaken = SaveSerial::Instance->GetRewardType(static_cast<int>(type)) == 0;
  engine::GameObject* marker = Marker();
  if (type == RewardType::rate) {
    if (button) button->gameObject().SetActive(!AltStore());
    // Both conditions are needed: the alternative store's build hides this marker even while the
    // reward is untaken.
    if (marker) marker->SetActive(untaken && !AltStore());
  } else if (marker) {
    marker->SetActive(untaken);
  }
}
