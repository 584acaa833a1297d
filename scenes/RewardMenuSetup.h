#pragma once
// The rewards of the start scene: the long-lived login reward, the reward menu with its two tabs,
// badges and claim popup, and the two link buttons with their one-time gems.
#include <vector>

#include "scenes/MissionsSetup.h"

class DailyReward;
class Reward;
class RewardButton;
class RewardMenu;
class RewardNotificationIconManager;

namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace scenes {

/// What BuildRewardMenu made.
struct RewardMenuPanel {
  engine::GameObject* overlay = nullptr;         // the menu (hidden; the menu's "Rewards" opens it)
  RewardMenu* menu = nullptr;                    // its controller
  RewardNotificationIconManager* badges = nullptr;
  engine::ui::Button* rewardTab = nullptr;       // opens the login reward's tab
  engine::ui::Button* missionsTab = nullptr;     // opens the missions' tab
  engine::ui::Toggle* reminder = nullptr;        // the reminder switch
  std::vector<RewardButton*> days;               // the login reward's days 1 to 7
  MissionsPanel missions;                        // the missions' tab
  engine::GameObject* popup = nullptr;           // the claim popup (shown by its animator)
  engine::ui::Button* popupClose = nullptr;      // closes the popup
};

/// Creates the long-lived login reward with the pictures of its kinds of reward. Call it after
/// the progress store and the network clock are created.
DailyReward* BuildDailyReward(engine::World& world);

/// Builds into the menu `canvas` the hidden reward menu, its badges (the one of the menu's button
/// on `opener`, which opens the menu) and its claim popup.
RewardMenuPanel BuildRewardMenu(engine::World& world, engine::GameObject* canvas, engine::ui::Button* opener);

/// Builds the two link buttons (the video channel and the store page) into `parent` at the
/// top-left corner `x`, `y` (px), one above the other.
std::vector<Reward*> BuildLinkRewards(engine::World& world, engine::GameObject* parent, float x, float y);

}  // namespace scenes
