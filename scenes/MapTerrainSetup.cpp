/*
 * Creates one sprite object per terrain tile, all children of a single "Terrain" object, with the
 * count, centres and sheets taken from art::MapTerrain by the same index.
 */
#include "scenes/MapTerrainSetup.h"

#include "art/MapTerrain.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace scenes {

namespace {
constexpr float kTerrainDepth = 60.0f;  // behind every sprite of the map
}

void BuildMapTerrain(engine::World& w) {
  engine::GameObject* terrain = w.CreateObject("Terrain");
  for (int i = 0; i < art::MapTerrain::TileCount(); ++i) {
    engine::GameObject* tile = w.CreateObject("Terrain Tile", terrain);
    engine::Vec2 at = art::MapTerrain::TileCentre(i);
    // Tiles differ only in x and y; the shared depth keeps the ground flat.
    tile->transform().SetPosition({at.x, at.y, kTerrainDepth});
    tile->AddComponent<engine::SpriteRenderer>(art::MapTerrain::TileSheet(i));
  }
}

}  // namespace scenes
