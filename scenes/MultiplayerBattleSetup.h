#pragma once
// The battlefield of the networked battle.
namespace engine {
class World;
}
namespace platform {
class NetworkManager;
}

namespace scenes {

/// The camera's x from which the joining player sees its own end of the field; the host sees
/// the other end from the scene's camera at x 0.
inline constexpr float kJoiningPlayerView = 32.0f;

/// Builds the networked battle into `world` over `net`: the camera, the scenery, the host's wall
/// and archers on the left and the joining player's on the right, both sides' spawn points, the
/// battle screen with its deploy buttons and end panels, and the battle's links to the network.
void BuildMultiplayerBattle(engine::World& world, platform::NetworkManager& net);

}  // namespace scenes
