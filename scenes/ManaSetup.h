#pragma once
// The battle mana of the wave battle: its manager, the mana bar and the mana level-up button.

class GameManager;
class MPManager;

namespace engine {
class World;
}

namespace scenes {

/// Creates the scene's mana manager with its values and, on a canvas of its own, the mana bar
/// with its text and the level-up button with its level and price; the bar and the button show
/// only while the battle of `gm` runs. Call it after BuildBattleController, with the controller
/// it returned.
MPManager* BuildMana(engine::World& world, GameManager& gm);

}  // namespace scenes
