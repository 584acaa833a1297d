#pragma once
// The archers on the player's wall of the wave battle as scene data.
#include "engine/Math.h"
#include "scenes/SpawnSetup.h"

class ArcherManager;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

inline constexpr int kWallArcherCount = 5;        // archers standing on the player's wall
inline constexpr float kWallArcherRange = 7.0f;   // how far they shoot, world units
inline constexpr float kWallArcherScale = 0.65f;  // their size beside the fighters on the field
inline constexpr float kWallArcherSpace = 0.3f;   // between two archers along the wall's top
inline constexpr float kWallArcherStep = 0.22f;   // every second archer stands this much higher, behind
/// Where the first archer's feet stand, at the wall's field side, behind the battlements that
/// hide their feet; the next ones stand further back.
inline constexpr engine::Vec2 kFirstWallArcher{kPlayerWall.x + 2 * kWallArcherSpace, 0.45f};

/// A wall archer at `at` under `parent`: the fighter's body as an archer of the player's side
/// (or, with `isPlayer` false, of the enemy side, facing the other way), with its mover, its
/// launcher's arrows and the Archer behaviour in place of a fighter's.
engine::GameObject* MakeWallArcher(engine::World& world, engine::Vec3 at, engine::GameObject* parent,
                                   bool isPlayer = true);
/// Creates "WallArchers" with the archer manager of the player's wall and its archers along the
/// wall's top, every second one a step higher, laid out by the saved archer level. Call after
/// BuildSpawning.
ArcherManager* BuildWallArchers(engine::World& world);
/// Creates "CityArchers": the archers of the enemy side on the invaded city's wall, the first at
/// `first` at the wall's field side and the next ones further back, laid out by the city's number
/// in an invade battle. Call after BuildFighterRegistry.
ArcherManager* BuildCityArchers(engine::World& world, engine::Vec2 first, const char* name = "CityArchers");

}  // namespace scenes
