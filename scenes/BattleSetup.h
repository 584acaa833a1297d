#pragma once
// The wave battle of the start scene: its controller, the wall's second-chance panel and the
// banner that shows a battle is on.
#include "engine/Component.h"
#include "engine/Event.h"

class GameManager;

namespace engine {
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace scenes {

/// Shows its object while the scene's battle runs (from BattleStart to BattleEnd), or, for the
/// menu, while the menu shows: from the scene's start or the way back to the menu
/// (GameManager::Menuset) to the next battle's start. Between a battle's end and the way back
/// neither shows: the end panel has the screen.
class BattleBanner : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;         // the battle it follows
  engine::Handle<engine::GameObject> banner;      // shown while the battle runs
  bool duringBattle = true;                       // false: shown only while the menu shows

  void Start() override;
  /// Follows the way back to the menu, which raises no event; after the frame's taps, so the
  /// menu shows in the frame of the tap.
  void Update() override;

 private:
  void Show(bool on);
};

/// Creates the battle controller of the wave battle (scene 0) with its canvas: the hidden
/// second-chance panel with its countdown label, and the banner of a running battle. The start
/// menu's "Battle" button calls GameManager::BattleBtnClick on the returned controller.
/// Makes `holder` (an object that stays shown) show `shown` only while a battle of `gm` runs, or,
/// with `duringBattle` false, only while the menu shows.
void FollowBattle(engine::GameObject& holder, engine::GameObject& shown, GameManager& gm, bool duringBattle = true);
/// A canvas of `sortOrder` with a full-screen layer that is shown only while a battle of `gm` runs;
/// returns the layer, for the battle's widgets.
engine::GameObject* BattleLayer(engine::World& w, const char* name, int sortOrder, GameManager& gm);

GameManager* BuildBattleController(engine::World& world);
/// Makes `button` the start button of the scene's battle: it becomes pressable and each press
/// calls GameManager::BattleBtnClick on the controller of the loaded scene.
void BindBattleButton(engine::ui::Button& button);

}  // namespace scenes
