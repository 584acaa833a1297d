#include "rewards/RewardNotificationIconManager.h"

#include <algorithm>

namespace {

void DropGone(std::vector<engine::Handle<engine::GameObject>>& list) {
  std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h; });
}

}  // namespace

void RewardNotificationIconManager::AddEvent(engine::GameObject* reward) {
  DropGone(ready_);
  if (reward && std::find(ready_.begin(), ready_.end(), reward) == ready_.end()) ready_.emplace_back(reward);
}

void RewardNotificationIconManager::RemoveEvent(engine::GameObject* reward) {
  std::erase_if(ready_, [reward](const engine::Handle<engine::GameObject>& h) { return !h || h == reward; });
}

std::vector<engine::GameObject*> RewardNotificationIconManager::ReadyEvents() {
  DropGone(ready_);
  std::vector<engine::GameObject*> out;
  for (const auto& h : ready_) out.push_back(h.get());
  return out;
}
