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

/// Shows its object while the scene's battle runs: from BattleStart to BattleEnd.
class BattleBanner : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;         // the battle it follows
  engine::Handle<engine::GameObject> banner;      // shown while the battle runs
  bool duringBattle = true;                       // false: shown only while no battle runs

  void Start() override;
  void OnDestroy() override;

 private:
  engine::SubscriptionId started_ = 0;  // subscription to BattleStart
  engine::SubscriptionId ended_ = 0;    // subscription to BattleEnd
};

/// Creates the battle controller of the wave battle (scene 0) with its canvas: the hidden
/// second-chance panel with its countdown label, and the banner of a running battle. The start
/// menu's "Battle" button calls GameManager::BattleBtnClick on the returned controller.
/// Makes `holder` (an object that stays shown) show `shown` only while a battle of `gm` runs, or,
/// with `duringBattle` false, only while none runs.
void FollowBattle(engine::GameObject& holder, engine::GameObject& shown, GameManager& gm, bool duringBattle = true);
/// A canvas of `sortOrder` with a full-screen layer that is shown only while a battle of `gm` runs;
/// returns the layer, for the battle's widgets.
engine::GameObject* BattleLayer(engine::World& w, const char* name, int sortOrder, GameManager& gm);

GameManager* BuildBattleController(engine::World& world);
/// Makes `button` the start button of the scene's battle: it becomes pressable and each press
/// calls GameManager::BattleBtnClick on the controller of the loaded scene.
void BindBattleButton(engine::ui::Button& button);

}  // namespace scenes
