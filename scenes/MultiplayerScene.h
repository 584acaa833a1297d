#pragma once
// Scene 3, the networked battle: the connection screen over the battlefield of two walls.
namespace engine {
class World;
}

namespace scenes {

/// Builds the multiplayer scene into `world`: its network manager, the battlefield with both
/// players' walls, archers and spawn points, and the connection screen with the friends list.
void BuildMultiplayerScene(engine::World& world);

}  // namespace scenes
