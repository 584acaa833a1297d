/*
 * Puts the fighting side of a battle scene together: one spawn manager that holds the fighter
 * templates, spawn points and spacing, and walls that can stand on either side. The registry comes
 * first and works without a wall; the wave battle's builder calls it, then gives the result a wall
 * with its own manager. Kill rewards leave through links held by the spawn manager's class, and
 * reach whichever level and coin managers exist at that moment.
 */
#include "scenes/SpawnSetup.h"

#include "art/Art.h"
#include "art/Effects.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/WallManager.h"
#include "economy/CoinManager.h"
#include "economy/LevelManager.h"
#include "engine/World.h"
#include "engine/render/HealthBar.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/FighterSetup.h"
#include "scenes/LookSetup.h"

namespace scenes {

namespace {

engine::GameObject* Point(engine::World& w, const char* name, engine::Vec3 at, engine::GameObject* parent) {
  engine::GameObject* o = w.CreateObject(name, parent);
  o->transform().SetPosition(at);
  return o;
}

/// The sparkle made on a unit that the heal ability heals.
engine::ObjectTemplate HealEffect() {
  return engine::ObjectTemplate("HealParticle", [](engine::GameObject& root) {
    root.transform().SetLocalPosition({0, 0.9f, -0.5f});
    root.AddComponent<engine::ParticleEmitter>(art::Particles(art::ParticleEffect::HealSparkle))->settings.duration = 1.0f;
  });
}

}  // namespace

Health* BuildWall(engine::World& w, const char* name, engine::Vec3 at, bool enemySide, engine::Color tint) {
  engine::GameObject* wall = Point(w, name, at, nullptr);
  // The enemy side's wall faces the other way.
  wall->transform().SetLocalScale({enemySide ? -kWallScale : kWallScale, kWallScale, 1});
  wall->AddComponent<engine::SpriteRenderer>(art::WallSheet(0), tint);
  auto* bar = wall->AddComponent<engine::HealthBar>();
  art::PaintHealthBar(*bar);
  bar->offset = {0.0f, 4.7f};  // above the wall's top and its archers' heads
  bar->size = {2.0f, 0.2f};
  // Takes the wall's own `at` again: Point sets the position after parenting, so the effect stands
  // at the wall's foot whatever the wall's scale or mirroring.
  engine::GameObject* fall = Point(w, "WallDestroyParticle", at, wall);
  fall->AddComponent<engine::ParticleEmitter>(art::Particles(art::ParticleEffect::Explosion), false);
  fall->SetActive(false);
  auto* health = wall->AddComponent<Health>();
  health->isWall = true;
  health->isenemyWall = enemySide;
  health->slider = bar;
  health->wallDestroyParticle = fall;
  health->positionBound = wall;
  health->MaxHealthAmount = kWallStartHealth;
  return health;
}

SpawnManager* BuildFighterRegistry(engine::World& w) {
  BuildMonsterLooks(w);
  engine::GameObject* root = w.CreateObject("SpawnManager");
  auto* spawn = root->AddComponent<SpawnManager>();
  spawn->field = w.CreateObject("Field");
  spawn->Character = FighterTemplate();
  spawn->enemy = EnemyFighterTemplate();
  // Both spawn points lie one y jitter (0.1) above kFieldBottom, so a spawn in the lowest lane
  // shifted down by the full jitter still lands on the ground band.
  spawn->spwnPoint = Point(w, "PlayerSpawnPoint", kPlayerSpawn, root);
  spawn->enemySpwnPoint = Point(w, "EnemySpawnPoint", kEnemySpawn, root);
  spawn->laneSpace = kLaneSpace;
  spawn->jitter = kSpawnJitter;
  spawn->initPosition = Point(w, "FormationOrigin", kFormation, root);
  spawn->space = kFormationSpace;
  spawn->healParticle = HealEffect();
  // A kill's experience goes to the player level of the loaded scene.
  SpawnManager::links().addExp = [](float exp) {
    // The manager is looked up at each kill and not captured, so the link holds no pointer into
    // this scene. Where no level manager exists, the experience is dropped.
    if (LevelManager::Instance) LevelManager::Instance->AddExp(exp);
  };
  // And its coins to the wallet.
  SpawnManager::links().addCoin = [](int coins) {
    if (CoinManager::Instance) CoinManager::Instance->AddCoin(coins);
  };
  return spawn;
}

SpawnManager* BuildSpawning(engine::World& w) {
  SpawnManager* spawn = BuildFighterRegistry(w);
  spawn->wall = BuildWall(w, "PlayerWall", kPlayerWall, false);
  spawn->wall->gameObject().AddComponent<WallManager>()->wall = spawn->wall.get();
  return spawn;
}

}  // namespace scenes
