#pragma once
// The wave battle's field as scene data: where the fighters of each side appear, where idle
// units wait, the player's wall, and the look table of the monsters.
#include "engine/Math.h"
#include "scenes/FighterSetup.h"

class Health;
class SpawnManager;

namespace engine {
class World;
}

namespace scenes {

// Every lane and slot lies on the ground band (kFieldBottom to kFieldTop): the enemy side's five
// lane steps and its jitter fill it. Units come out at the wall, out of the reach of the
// monsters that strike it; monsters come in at the right edge.
inline constexpr engine::Vec2 kSpawnJitter{0.15f, 0.1f};  // a spawn varies by up to this in x and y
inline constexpr float kLaneSpace = 0.15f;                // one lane step
inline constexpr engine::Vec3 kPlayerSpawn{-8.4f, kFieldBottom + kSpawnJitter.y, -40.0f};  // the player side's spawn point
inline constexpr engine::Vec3 kEnemySpawn{8.0f, kFieldBottom + kSpawnJitter.y, -40.0f};    // the enemy side's spawn point
inline constexpr engine::Vec3 kFormation{-7.0f, kFieldBottom + 0.05f, -40.0f};  // the first formation slot
inline constexpr float kFormationSpace = 0.19f;  // between formation slots: five rows fill the band
inline constexpr engine::Vec3 kPlayerWall{-7.8f, -2.6f, -35.0f};   // the player's wall (its foot on the ground)
inline constexpr float kWallScale = 0.6f;                            // the wall sprite's size on the field
inline constexpr float kWallStartHealth = 500.0f;                  // until the wall's level sets it

/// Creates the fighter registry of a battle scene without a wall: "Field" (the parent of every
/// spawned fighter), the two spawn points, the formation origin and the monster look table, with
/// the kill reward's links. The player side is made from FighterTemplate, the enemy side from
/// EnemyFighterTemplate. Call after the battle controller exists.
SpawnManager* BuildFighterRegistry(engine::World& world);
/// A wall "name" at `at` with its health (an always shown bar, the fall effect), tinted `tint`;
/// on the enemy side it faces the other way and its fall wins the battle.
Health* BuildWall(engine::World& world, const char* name, engine::Vec3 at, bool enemySide,
                  engine::Color tint = engine::Color::White());
/// Creates the fighter registry of the wave battle (scene 0): "Field" (the parent of every
/// spawned fighter), the two spawn points, the formation origin, the player's wall ("PlayerWall":
/// its health with an always shown bar, its fall effect and the wall manager that refills it at
/// the second chance) and the monster look table. The player side is made from FighterTemplate,
/// the enemy side from EnemyFighterTemplate. Call after the battle controller exists.
SpawnManager* BuildSpawning(engine::World& world);

}  // namespace scenes
