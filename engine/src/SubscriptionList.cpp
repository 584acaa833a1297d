#include "engine/SubscriptionList.h"

#include "engine/Log.h"

namespace engine {

bool SubscriptionList::Admit() const {
  if (open_) return true;
  Debug::LogError(
      "A subscription was refused: its component is disabled or destroyed (subscribe in OnEnable "
      "and stop the routine that waits for the source in OnDisable, or use whileAlive())");
  return false;
}

void SubscriptionList::Hold(std::weak_ptr<const void> sourceLife, std::function<void()> undo) {
  entries_.push_back({std::move(sourceLife), false, std::move(undo)});
}

void SubscriptionList::Add(std::weak_ptr<const void> sourceLife, std::function<void()> undo) {
  if (Admit()) Hold(std::move(sourceLife), std::move(undo));
}

void SubscriptionList::AddForever(std::function<void()> undo) {
  if (Admit()) entries_.push_back({{}, true, std::move(undo)});
}

void SubscriptionList::Clear() {
  // Taken out first: an undo step may add to or clear this list again.
  std::vector<Entry> held = std::move(entries_);
  entries_.clear();
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    if (!it->forever && it->sourceLife.expired()) continue;  // the source is gone, and its event with it
    if (it->undo) it->undo();
  }
}

void SubscriptionList::Close() {
  open_ = false;
  Clear();
}

}  // namespace engine
