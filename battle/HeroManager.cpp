/*
 * Matches the heroes on the field to the levels in the progress store. Follow waits for the store
 * and then has init run on each hero level change and battle start; init updates a known unit or
 * asks for a new one, locally or through the networked link. SetHero closes the circle by
 * recording the unit made, which the next init finds in herolist. Buy only pays and raises the
 * stored level, leaving the placing to that chain.
 */
#include "battle/HeroManager.h"

#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "engine/SceneLocal.h"

namespace {

using Hero = HeroManager::HeroTypes;

constexpr Hero kHeroes[] = {Hero::WhiteGhost, Hero::BlueGhost, Hero::WhiteReaper, Hero::BlueReaper};

}  // namespace

HeroManager::Links::Links()
    : removeGem(engine::UnsetLink<bool(int)>("HeroManager::links().removeGem (the wallet)")),
      spawnMul(engine::UnsetLink<void(HeroTypes, int, bool)>("HeroManager::links().spawnMul (the networked hero spawn)")) {}

HeroManager::Links& HeroManager::links() { return engine::SceneLocal<Links>(); }

void HeroManager::Awake() { engine::PublishInstance(Instance, this); }

void HeroManager::OnEnable() { waiting_ = StartCoroutine(Follow()); }

// Disabling may come while Follow still waits for the store; stopped here, it cannot subscribe for
// a disabled component.
void HeroManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine HeroManager::Follow() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(store.ChangedHeroLevel, [this](engine::Object*) { init(); });
  if (GameManager* battle = GameManager::instance)
    whileEnabled().Add(battle->BattleStart, [this](engine::Object*) { init(); });
  // The owned heroes already stand on the player's side before the first battle starts.
  if (placed_) co_return;
  // Enabling the component again renews the subscriptions but skips this first placing.
  placed_ = true;
  init();
}

const HeroData* HeroManager::GetHeroData(HeroTypes types) const {
  switch (types) {
    case Hero::BlueGhost: return &BlueGhost;
    case Hero::WhiteReaper: return &WhiteReaper;
    case Hero::BlueReaper: return &BlueReaper;
    default: return &WhiteGhost;
  }
}

void HeroManager::SetHero(HeroTypes type, CustomizeCraracter& customizeCraracter) {
  herolist[type] = &customizeCraracter;
}

void HeroManager::init() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return;
  for (Hero hero : kHeroes) {
    const int level = store->GetHeroLevel(hero);
    // Level 0 means the hero is not owned.
    if (level <= 0) continue;
    auto known = herolist.find(hero);
    // An entry can outlive its unit: a handle that yields null counts as no unit, so the hero is
    // made anew below.
    if (CustomizeCraracter* unit = known != herolist.end() ? known->second.get() : nullptr) {
      // A fallen hero is on its way off the field: a new level would stand it up again.
      const Health* health = unit->GetHealth();
      // A unit without a Health counts as alive and takes the level too.
      if (!health || !health->isDead) unit->SetCharacterType(hero, level);
      continue;
    }
    GameManager* battle = GameManager::instance;
    if (battle && battle->IsGameTypeMul()) {
      // The host makes it; nothing can be asked before this device's networked player exists.
      if (battle->GetNetworkPlayer()) links().spawnMul(hero, level, false);
    } else if (SpawnManager* spawner = SpawnManager::Instance) {
      spawner->Spawn(hero, level, false);
    }
  }
}

void HeroManager::Buy(HeroTypes type) {
  SaveSerial* store = SaveSerial::Instance;
  if (!store || store->GetHeroLevel(type) > 0) return;
  // Payment comes before the level is stored, so a refusal by the wallet leaves the hero unowned
  // and nothing changed.
  if (!links().removeGem(SaveSerial::GetHeroUnlockData(type))) return;
  store->AddHeroLevel(type);
  if (AudioManager::instance) AudioManager::instance->play("upgrade");
}
