#pragma once
// The world map's ground: the drawn terrain tiles laid side by side under the points.
namespace engine {
class World;
}

namespace scenes {

/// Lays the terrain tiles of the map (art::MapTerrain) into `world`, behind everything else.
void BuildMapTerrain(engine::World& world);

}  // namespace scenes
