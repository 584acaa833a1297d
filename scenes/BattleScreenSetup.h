#pragma once
// The battle screen of the wave battle: the pause button and its panel, the end panel with the
// way back to the menu, and the buy panel that the way back offers.
class GameManager;

namespace engine {
class World;
}

namespace scenes {

class BackKey;
class EndPanel;

/// Builds the battle screen of `gm` on a canvas above the battle's own: the pause button (shown
/// while a battle runs), the pause panel (resume, quit the wave), the end panel and the buy panel
/// (GameManager::buyPanel). Lists its panels on `back` above those listed before, and makes the
/// back key pause a running battle when no panel is open.
EndPanel* BuildBattleScreen(engine::World& world, GameManager& gm, BackKey& back);

}  // namespace scenes
