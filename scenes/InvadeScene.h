#pragma once
// Scene 2, the invade battle: the troop brought from the map against the city's wall, its
// archers and its defenders.
namespace engine {
class World;
}

namespace scenes {

/// Builds the invade battle into `world`: the scenery by the city's number, the player's units
/// coming in from the left, the city's wall with its archers on the right and the defenders that
/// come out of it, the deploy buttons of the troop, the count of deployed units, the defenders'
/// bar, the retreat and the end panel that leads back to the world map.
void BuildInvadeScene(engine::World& world);

}  // namespace scenes
