#pragma once
// Scene 1, the world map: for now a view of the land with the way back to the start scene.
namespace engine {
class World;
}

namespace scenes {

/// Builds the world map into `world`.
void BuildWorldMapScene(engine::World& world);

}  // namespace scenes
