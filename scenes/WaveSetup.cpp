/*
 * Sets up the enemy waves with their timer widgets, and gives a wall its tier pictures and health
 * figures.
 */
#include "scenes/WaveSetup.h"

#include "art/Art.h"
#include "battle/EnemySpawn.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/WallManager.h"
#include "engine/World.h"
#include "scenes/Widgets.h"

namespace scenes {

// Without a canvas the waves are still created, only with no timer widgets. The linked enemy count
// is read at each call, so it follows later changes and is 0 while no EnemySpawn exists.
EnemySpawn* BuildWaves(engine::World& w, engine::GameObject* canvas) {
  auto* waves = w.CreateObject("EnemySpawn")->AddComponent<EnemySpawn>();
  if (canvas) {
    waves->slider = ProgressBar(w, canvas, kWaveTimerBar, "WaveTimer", kGold);
    waves->timerTxt = Number(w, canvas, kWaveTimerNumber, 28);
  }
  // The wave is won at its enemy count's kill.
  SpawnManager::links().numOfEnemys = [] { return EnemySpawn::Instance ? EnemySpawn::Instance->numOfEnemys : 0; };
  return waves;
}

WallManager* BuildPlayerWallLevels(SpawnManager& spawn) {
  Health* health = spawn.GetWall();
  // Null means that `spawn` has no wall to lay out.
  return health ? BuildWallLevels(*health) : nullptr;
}

WallManager* BuildWallLevels(Health& health) {
  auto* wall = health.gameObject().GetComponent<WallManager>();
  if (!wall) wall = health.gameObject().AddComponent<WallManager>();
  wall->wall = &health;
  // An existing WallManager is reused, so its old pictures must go or a second call would list
  // each tier twice.
  wall->wallImages.clear();
  for (int tier = 0; tier < art::kWallTiers; ++tier) wall->wallImages.push_back(art::WallSheet(tier));
  wall->initHealthAmount = kWallInitHealth;
  wall->addHealthAmount = kWallAddHealth;
  return wall;
}

}  // namespace scenes
