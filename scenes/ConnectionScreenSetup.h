#pragma once
// The connection screen of the networked battle: quick match, the friends list's place, the
// connecting indicator, the wait screen with the join code and the failure state.
namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace platform {
class NetworkManager;
}

namespace scenes {

/// Builds the connection screen into `world` over `net`, with the components that connect the
/// two devices; returns the friends list's place on it.
engine::GameObject* BuildConnectionScreen(engine::World& world, platform::NetworkManager& net);

}  // namespace scenes
