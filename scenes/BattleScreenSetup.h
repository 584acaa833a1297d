#pragma once
// The battle screen of the wave battle: the pause button and its panel, the end panel with the
// way back to the menu, and the buy panel that the way back offers.
#include <memory>

class GameManager;

namespace engine {
class World;
struct AnimatorController;
}

namespace scenes {

class BackKey;
class EndPanel;

/// The main screen animator's states: "Menu", "Countdown" (the 3-2-1 of a networked battle),
/// "Battle", "Win" and "Lose", driven by "gamestart", "gamestart321", "End", "Win" and, back from
/// the end panel, "Menu"; "10gem" tells the end panel to show its badge.
std::shared_ptr<const engine::AnimatorController> ScreenController();

/// Builds the battle screen of `gm` on a canvas above the battle's own, played by the screen
/// animator (UIManager::animator): the battle's controls (speed, the wave display, the ability
/// drawer "AbilityDrawer" and its button), the pause button and panel (resume, quit the wave), the
/// end panel, the buy panel (GameManager::buyPanel) and the menu's sound and music switches. The
/// battle's layers slide in when a battle starts, the end panel drops in at its end. Lists its
/// panels on `back` above those listed before, and makes the back key pause a running battle when
/// no panel is open. Needs the scene's UIManager.
EndPanel* BuildBattleScreen(engine::World& world, GameManager& gm, BackKey& back);

}  // namespace scenes
