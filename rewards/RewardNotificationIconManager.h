#pragma once
// The list of rewards that are ready to claim, which the reward menu's badges show.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

/// Keeps the objects of the rewards ready to claim (mission rows whose counter reached the
/// target). The badges of the reward menu read it; a row reports itself when it becomes
/// claimable and takes itself off when claimed.
class RewardNotificationIconManager {
 public:
  /// Adds `reward` (once) to the ready rewards.
  static void AddEvent(engine::GameObject* reward);
  /// Takes `reward` off the ready rewards.
  static void RemoveEvent(engine::GameObject* reward);
  /// The ready rewards that still exist.
  static std::vector<engine::GameObject*> ReadyEvents();

 private:
  static inline std::vector<engine::Handle<engine::GameObject>> ready_;  // ready rewards, in order
};
