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

/// What a battle screen holds beyond its common parts; the wave battle has all of it.
struct BattleScreenKind {
  bool waveDisplay = true;  // the wave's number and pips (and the waves' layer to bring in)
  bool speed = true;        // the X1 / X2 button
  bool buyPanel = true;     // the gems offer on the way back to the menu
  bool pausesTime = true;   // the pause panel stops the game; a networked battle goes on meanwhile
  int endLoadsScene = -1;   // from 0: the end panel's "Menu" loads this scene instead of the menu
};
/// Builds the battle screen of `gm` on a canvas above the battle's own, played by the screen
/// animator (UIManager::animator): the battle's controls (speed, the wave display, the ability
/// drawer "AbilityDrawer" and its button), the pause button and panel (resume, quit the wave), the
/// end panel, the buy panel (GameManager::buyPanel) and the menu's sound and music switches. The
/// battle's layers slide in when a battle starts, the end panel drops in at its end. Lists its
/// panels on `back` above those listed before, and makes the back key pause a running battle when
/// no panel is open. Needs the scene's UIManager.
EndPanel* BuildBattleScreen(engine::World& world, GameManager& gm, BackKey& back, const BattleScreenKind& kind = {});

}  // namespace scenes
