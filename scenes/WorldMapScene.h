#pragma once
// Scene 1, the world map: the numbered points with their flags and colonies, the colony panel
// that upgrades a colony, the troop panel that a city not taken opens, the camera dragged
// sideways within its limits, the wallet and the way back to the start scene.
#include "art/MapTerrain.h"

namespace engine {
class World;
}

namespace scenes {

/// Number of points placed on the map: one for every colony of the record.
inline constexpr int kMapPoints = art::MapTerrain::kPoints;

/// Builds the world map into `world`.
void BuildWorldMapScene(engine::World& world);

}  // namespace scenes
