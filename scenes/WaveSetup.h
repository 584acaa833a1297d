#pragma once
// The enemy waves and the player's wall of the wave battle as scene data.
#include "engine/Math.h"

class EnemySpawn;
class Health;
class SpawnManager;
class WallManager;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

inline constexpr int kWallInitHealth = 400;  // the wall's maximum health before its level's share
inline constexpr int kWallAddHealth = 100;   // the wall's maximum health per step of its level
inline constexpr engine::Rect kWaveTimerBar{760, 110, 400, 24};     // the wave timer bar
inline constexpr engine::Rect kWaveTimerNumber{1170, 104, 120, 36};  // the seconds left beside it

/// Creates the enemy waves of the wave battle (scene 0): "EnemySpawn" with the wave timer, a
/// draining bar and the seconds left on `canvas`, and makes the wave's enemy count the number
/// of kills that wins it. Call after the battle controller and the fighter registry exist.
EnemySpawn* BuildWaves(engine::World& world, engine::GameObject* canvas);

/// Lays out the player's wall of `spawn` (the wall that BuildSpawning made): its upgrade tiers
/// and its health by level. Call right after BuildSpawning.
WallManager* BuildPlayerWallLevels(SpawnManager& spawn);
/// Lays out the wall of `health` (made by BuildWall): its upgrade tiers and its health by level.
WallManager* BuildWallLevels(Health& health);

}  // namespace scenes
