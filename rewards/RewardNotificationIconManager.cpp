/*
 * Keeps a list of claimable mission rows and a flag for the login reward, and lights three badges
 * from them. Start launches a coroutine that sets up the rows first and settles the login flag
 * afterwards; later changes come in through the add and remove methods. The menu button's badge is
 * shared by both kinds of reward, so removing one kind consults the other before that badge goes
 * dark.
 */
#include "rewards/RewardNotificationIconManager.h"

#include <algorithm>

#include "engine/SceneInstance.h"
#include "rewards/DailyEventButton.h"
#include "rewards/DailyEventManager.h"
#include "rewards/DailyReward.h"

void RewardNotificationIconManager::Awake() { engine::PublishInstance(Instance, this); }

void RewardNotificationIconManager::Start() { StartCoroutine(DrawRowsOnceLoaded()); }

// The day's missions are drawn and the ready ones reported before the missions tab is opened;
// a login reward worked out in an earlier scene of this run reports itself again.
engine::Routine RewardNotificationIconManager::DrawRowsOnceLoaded() {
  // The instance is tested before its load flag because the pointer starts out null.
  co_await engine::WaitUntilHolds{[] { return DailyEventManager::Instance && DailyEventManager::Instance->GetIsLoad(); }};
  for (const auto& row : dailyEventBtns)
    if (row) row->init();
  co_await engine::WaitUntilHolds{[] { return DailyReward::Instance && DailyReward::Instance->GetIsLoad(); }};
  if (DailyReward::Instance->GetIsCollected()) RemoveReward();
  else AddReward();
}

// A badge gone with its scene is passed over.
void RewardNotificationIconManager::Show(const engine::Handle<engine::GameObject>& badge, bool shown) {
  if (badge) badge->SetActive(shown);
}

void RewardNotificationIconManager::AddEvent(engine::GameObject* row) {
  std::erase_if(ready_, [](const engine::Handle<engine::GameObject>& h) { return !h; });
  // A repeated report adds nothing, so a row keeps the place of its first report.
  if (row && std::find(ready_.begin(), ready_.end(), row) == ready_.end()) ready_.emplace_back(row);
  Show(rewardMainMenu, !ready_.empty());
  Show(dailyEvent, !ready_.empty());
}

void RewardNotificationIconManager::RemoveEvent(engine::GameObject* row) {
  // Dead handles leave together with the claimed row; a row destroyed unclaimed would otherwise
  // keep the list non-empty and both badges lit.
  std::erase_if(ready_, [row](const engine::Handle<engine::GameObject>& h) { return !h || h == row; });
  if (ready_.empty()) {
    Show(dailyEvent, false);
    // With no row left, an unclaimed login reward alone keeps the menu badge on.
    Show(rewardMainMenu, isReward);
  } else {
    Show(rewardMainMenu, true);
    Show(dailyEvent, true);
  }
}

void RewardNotificationIconManager::AddReward() {
  isReward = true;
  Show(rewardMainMenu, true);
  Show(dailyReward, true);
}

void RewardNotificationIconManager::RemoveReward() {
  isReward = false;
  // ReadyEvents passes over dead handles, which ready_.empty() would still count, since this path
  // does not prune the list.
  Show(rewardMainMenu, !ReadyEvents().empty());
  Show(dailyReward, false);
}

std::vector<engine::GameObject*> RewardNotificationIconManager::ReadyEvents() const {
  std::vector<engine::GameObject*> out;
  for (const auto& h : ready_)
    if (h) out.push_back(h.get());
  return out;
}
