#pragma once
// The game's scenes by build index, registered with the world's scene manager.
namespace engine {
class World;
}

namespace scenes {

/// Build indices of the game's scenes.
enum SceneIndex : int { kStart = 0, kWorldMap = 1, kInvade = 2, kMultiplayer = 3 };

/// Registers every scene of the game with `world`.
void RegisterAll(engine::World& world);

}  // namespace scenes
