#pragma once
// The battlefield of the networked battle.
namespace engine {
class World;
}
namespace platform {
class NetworkManager;
}

namespace scenes {

/// Builds the networked battle into `world` over `net`: the camera (the host looks from x 0, the
/// joining player from multiplayer::kClientCameraX at its own end), the scenery, the host's wall
/// and archers on the left and the joining player's on the right, both sides' spawn points, the
/// battle screen with its deploy buttons and end panels, and the battle's links to the network.
void BuildMultiplayerBattle(engine::World& world, platform::NetworkManager& net);

}  // namespace scenes
