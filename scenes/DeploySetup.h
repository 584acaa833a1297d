#pragma once
// The deploy buttons of the wave battle: one per unit kind of the player, along the bottom.
#include <vector>

class CharacterSpwnBtn;
class GameManager;

namespace engine {
class World;
}

namespace scenes {

/// Creates, on a canvas of its own, a row of deploy buttons at the bottom of the screen, one per
/// unit kind of the player with its price and base cooldown, shown only while the battle of `gm`
/// runs. Call it after BuildBattleController, with the controller it returned. Returns the
/// buttons in row order.
std::vector<CharacterSpwnBtn*> BuildDeployButtons(engine::World& world, GameManager& gm);

}  // namespace scenes
