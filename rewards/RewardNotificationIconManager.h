#pragma once
// The badges that point at something to claim: on the menu's reward button and on the reward
// menu's two tabs.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DailyEventButton;

/// Lights the badges of the reward menu (one per menu scene). The missions tab's badge is lit
/// while a mission row is ready to claim, the reward tab's while today's login reward is
/// unclaimed, and the menu button's while either is. A row reports itself when it becomes
/// claimable and takes itself off when claimed; the login reward reports itself when it has
/// worked out its day.
class RewardNotificationIconManager : public engine::Component {
 public:
  /// The badge manager of the scene.
  static inline RewardNotificationIconManager* Instance = nullptr;

  engine::Handle<engine::GameObject> rewardMainMenu;  // badge on the menu's reward button
  engine::Handle<engine::GameObject> dailyReward;     // badge on the reward tab
  engine::Handle<engine::GameObject> dailyEvent;      // badge on the missions tab
  std::vector<engine::Handle<DailyEventButton>> dailyEventBtns;  // the three mission rows
  bool isReward = false;                              // today's login reward is unclaimed

  /// Adds `row` (once) to the ready rewards.
  void AddEvent(engine::GameObject* row);
  /// Takes `row` off the ready rewards.
  void RemoveEvent(engine::GameObject* row);
  /// Today's login reward is unclaimed.
  void AddReward();
  /// Today's login reward is claimed.
  void RemoveReward();
  /// The ready rows that still exist, in the order they were reported.
  std::vector<engine::GameObject*> ReadyEvents() const;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine DrawRowsOnceLoaded();
  static void Show(const engine::Handle<engine::GameObject>& badge, bool shown);

  std::vector<engine::Handle<engine::GameObject>> ready_;  // the ready list
};
