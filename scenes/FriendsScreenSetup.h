#pragma once
// The friends screen of the connection screen: the player's own panel, friends, requests,
// blocked players and recent opponents, and the challenge of a friend.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// Builds the friends screen into `place`, the friends list's place on the connection screen.
void BuildFriendsScreen(engine::World& world, engine::GameObject& place);

}  // namespace scenes
