/*
 * Makes the fighters of both sides, keeps the two lists of the living and turns deaths into
 * missions, rewards and a won or lost battle. A local spawn runs from Spawn through Place, which
 * picks lane and position, to SpawnAdd, which sets the fighter up and lists it. In a networked
 * battle Place hands the job to a link and returns nothing, and SpawnAdd is called later with the
 * finished object. Deaths come in through PlayerDied and EnemyDied, and BattleEnd leads to init,
 * which empties the field. Each list has its own index for the nearest-target query, so a change
 * to a list is followed by NoteChanged on that index.
 */
#include "battle/SpawnManager.h"

#include <algorithm>
#include <cmath>

#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/PlayerState.h"
#include "battle/Projectile.h"
#include "core/MissionCounters.h"
#include "core/SaveSerial.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using Mission = MissionKind;
using Kind = SpawnManager::CharacterType;
using Rig = Pelmar::FigureRig::PixelCharacter;

constexpr int kLanes = 3;          // lanes per side
// Slot n stands in column n / 5 and row n % 5, so slot 7 is the third place of the second column.
constexpr int kSlotsPerColumn = 5; // formation slots stacked before the next column

// Without a GameManager both this and IsInvade answer false: spawns are then local and kills pay
// their reward.
bool IsMul() { return GameManager::instance && GameManager::instance->IsGameTypeMul(); }

// This device's networked player, through which spawn requests reach the host; null until it is there.
NetworkPlayerBase* OwnPlayer() { return GameManager::instance ? GameManager::instance->GetNetworkPlayer() : nullptr; }
bool IsInvade() { return GameManager::instance && GameManager::instance->GetGameType(); }

auto Find(std::vector<engine::Handle<CustomizeCraracter>>& side, const CustomizeCraracter* ch) {
  return std::find_if(side.begin(), side.end(), [ch](const auto& h) { return h.get() == ch; });
}

// Null is ruled out before the search because a null `ch` would match a handle that has become
// empty.
bool Listed(std::vector<engine::Handle<CustomizeCraracter>>& side, const CustomizeCraracter* ch) {
  return ch && Find(side, ch) != side.end();
}

void Remove(std::vector<engine::Handle<CustomizeCraracter>>& side, CustomizeCraracter* ch) {
  auto it = Find(side, ch);
  if (it != side.end()) side.erase(it);
}

}  // namespace

SpawnManager::Links::Links()
    : numOfEnemys(engine::UnsetLink<int()>("SpawnManager::links().numOfEnemys (the wave's enemy count)")),
      troopCount(engine::UnsetLink<int()>("SpawnManager::links().troopCount (the invading army)")),
      addExp(engine::UnsetLink<void(float)>("SpawnManager::links().addExp (the player level)")),
      addCoin(engine::UnsetLink<void(int)>("SpawnManager::links().addCoin (the wallet)")),
      addAbility(engine::UnsetLink<void(CustomizeCraracter&, bool)>("SpawnManager::links().addAbility (the abilities)")),
      setHero(engine::UnsetLink<void(HeroTypes, CustomizeCraracter&)>("SpawnManager::links().setHero (the heroes)")),
      spawnNetworked(engine::UnsetLink<void(const engine::ObjectTemplate&, engine::Vec3, int, bool, bool, int)>(
          "SpawnManager::links().spawnNetworked (the networked game)")) {}

SpawnManager::Links& SpawnManager::links() { return engine::SceneLocal<Links>(); }

// Walks the enum's numbers from 0 up to Zombie. A kind numbered above Zombie would get no entry,
// and addIsOnly, which only visits existing entries, would not track it.
std::map<Kind, bool> SpawnManager::AllKindsOnly() {
  std::map<Kind, bool> m;
  for (int k = 0; k <= static_cast<int>(Kind::Zombie); ++k) m[static_cast<Kind>(k)] = true;
  return m;
}

// ---- life ----

void SpawnManager::Awake() { engine::PublishInstance(Instance, this); }

// GameManager may not be there yet at this point, so Start tries again; the size check in
// SubscribeBattleEnd makes the second attempt harmless.
void SpawnManager::OnEnable() { SubscribeBattleEnd(); }

// The lists, counters and the only-one-kind record start empty, zero and true as declared, so a
// fighter spawned before the first frame keeps its place in them.
void SpawnManager::Start() { SubscribeBattleEnd(); }

void SpawnManager::SubscribeBattleEnd() {
  // BattleEnd is its only subscription: once held, this enabling already hears it.
  if (whileEnabled().size() != 0 || !GameManager::instance) return;
  whileEnabled().Add(GameManager::instance->BattleEnd, [this](engine::Object* sender, bool won) { init(sender, won); });
}

// ---- spawning ----

int SpawnManager::NextLane(int& counter) {
  counter = counter + 1 == kLanes ? 0 : counter + 1;
  return counter;
}

// A side without a spawn point spawns around the world origin. The jitter is added on top of the
// lane, so with jitter 1 and laneSpace 1 the lanes can overlap.
engine::Vec3 SpawnManager::SpawnPosition(bool isEnymy, bool isHero) {
  const engine::GameObject* point = (isEnymy ? enemySpwnPoint : spwnPoint).get();
  const engine::Vec3 p = point ? point->transform().position() : engine::Vec3{};
  const int lane = NextLane(isEnymy ? count2 : count1);
  const float r1 = engine::Random::Range(-jitter.x, jitter.x);
  const float r2 = engine::Random::Range(-jitter.y, jitter.y);
  // Ordinary enemies stand twice as far apart: with laneSpace 1 their lanes lie 0, 2 and 4 above
  // the point, while player units and heroes of either side use 0, 1 and 2.
  const int step = isEnymy && !isHero ? 2 : 1;
  return {p.x + r1, p.y + r2 + laneSpace * static_cast<float>(step * lane), p.z};
}

engine::GameObject* SpawnManager::Place(bool isEnymy, bool isHero, int kind, int level) {
  const engine::ObjectTemplate& temp = isEnymy ? enemy : Character;
  // Taken before the branches, so the lane counter moves on even when the networked spawn takes
  // over or the template is missing.
  const engine::Vec3 position = SpawnPosition(isEnymy, isHero);
  if (IsMul()) {
    links().spawnNetworked(temp, position, kind, isHero, isEnymy, level);
    return nullptr;
  }
  if (!temp) return nullptr;
  return temp.Instantiate(position, 0.0f, field.get());
}

CustomizeCraracter* SpawnManager::Spawn(CharacterType characterType, bool isEnymy, int level) {
  engine::GameObject* made = Place(isEnymy, false, static_cast<int>(characterType), level);
  if (!made) return nullptr;
  // Reached only for a fighter really made here, so networked spawns leave the only-one-kind
  // record alone, as do enemies and invade battles.
  if (!isEnymy && !IsInvade()) addIsOnly(characterType);
  SpawnAdd(characterType, isEnymy, level, made);
  return made->GetComponent<CustomizeCraracter>();
}

// Level comes before the side here, the reverse of the unit overload. int and bool convert
// silently into each other, so a call with the two swapped still compiles.
CustomizeCraracter* SpawnManager::Spawn(HeroTypes characterType, int level, bool isEnymy) {
  engine::GameObject* made = Place(isEnymy, true, static_cast<int>(characterType), level);
  if (!made) return nullptr;
  SpawnAdd(characterType, isEnymy, level, made);
  return made->GetComponent<CustomizeCraracter>();
}

// Only sends the request; no fighter exists yet when this returns, and nothing is listed until
// SpawnAdd runs.
void SpawnManager::SpawnMul(CharacterType characterType, bool, int level) {
  NetworkPlayerBase* player = OwnPlayer();
  if (!player) return;
  player->SpawnServerRpc(characterType, !player->IsHostDevice(), level);
}

void SpawnManager::SpawnMul(HeroTypes characterType, int level, bool) {
  NetworkPlayerBase* player = OwnPlayer();
  if (!player) return;
  player->SpawnServerRpc(characterType, level, !player->IsHostDevice());
}

void SpawnManager::SpawnAdd(CharacterType characterType, bool isEnymy, int level, engine::GameObject* temp) {
  if (!temp) return;
  temp->SetActive(true);
  auto* ch = temp->GetComponent<CustomizeCraracter>();
  if (!ch) return;
  // Kind, level and side are set before Register, so the addAbility link receives a fighter that
  // is already set up.
  ch->SetCharacterType(characterType, level, isEnymy);
  Register(ch, isEnymy);
}

void SpawnManager::SpawnAdd(HeroTypes characterType, bool isEnymy, int level, engine::GameObject* temp) {
  if (!temp) return;
  temp->SetActive(true);
  auto* ch = temp->GetComponent<CustomizeCraracter>();
  if (!ch) return;
  ch->SetCharacterType(characterType, level);
  // The hero overload of SetCharacterType is not given the side, so it is written here, before the
  // hero is listed and handed to the hero manager.
  if (PlayerState* state = ch->GetPixelCharacter() ? ch->GetPixelCharacter()->playerState.get() : nullptr)
    state->isPlayer = !isEnymy;
  Register(ch, isEnymy);
  links().setHero(characterType, *ch);
}

void SpawnManager::Register(CustomizeCraracter* ch, bool isEnymy) {
  if (isEnymy)
    addEnimies(ch);
  else
    addCharactors(ch);
}

void SpawnManager::addIsOnly(CharacterType kind) {
  // An entry that turned false stays false until init. After a first Archer only Archer is true;
  // more Archers change nothing, and one Witch then makes every entry false.
  for (auto& [k, only] : isOnlyMap) only = only && k == kind;
}

int SpawnManager::GetLevel(CharacterType characterType) {
  return SaveSerial::Instance ? SaveSerial::Instance->GetCharacterLevel(characterType) : 0;
}

// ---- the lists ----

void SpawnManager::addCharactors(CustomizeCraracter* ch) {
  // `ch` must not be null. Abilities already running reach the newcomer here, since the whole-side
  // calls below touch only fighters listed when they are made.
  links().addAbility(*ch, true);
  characters.emplace_back(ch);
  charactersByX.NoteChanged();
}

void SpawnManager::removeCharactors(CustomizeCraracter* ch) {
  Remove(characters, ch);
  charactersByX.NoteChanged();
  if (ch) FighterIndex::Forget(*ch);
}

void SpawnManager::addEnimies(CustomizeCraracter* ch) {
  links().addAbility(*ch, false);
  enemies.emplace_back(ch);
  enemiesByX.NoteChanged();
}

void SpawnManager::removeEnimies(CustomizeCraracter* ch) {
  Remove(enemies, ch);
  enemiesByX.NoteChanged();
  if (ch) FighterIndex::Forget(*ch);
}

// ---- queries ----

Health* SpawnManager::GetNearestPlayer(bool isPlayer, const engine::GameObject& t) const {
  const engine::Vec2 from = t.transform().position().xy();
  const CustomizeCraracter* nearest = isPlayer ? enemiesByX.Nearest(enemies, from) : charactersByX.Nearest(characters, from);
  return nearest ? nearest->GetHealth() : nullptr;
}

// Asking reserves: the slot stays with this fighter, even if the origin moves later, until
// RemovePosition or init. The key is the address of the PlayerState, so it has to be released
// before that object goes.
engine::Vec2 SpawnManager::GetPose(const PlayerState& state) {
  auto it = positions.find(&state);
  if (it != positions.end()) return it->second;
  const engine::Vec3 origin = initPosition ? initPosition->transform().position() : engine::Vec3{};
  auto slotAt = [&origin, this](int n) {
    return engine::Vec2{origin.x + space * static_cast<float>(n / kSlotsPerColumn),
                        origin.y + space * static_cast<float>(n % kSlotsPerColumn)};
  };
  // The first slot nobody holds: a freed slot is handed out again before a new one, so that two
  // waiting fighters never share a place.
  auto held = [this](engine::Vec2 slot) {
    // Exact comparison of floats works here because a slot is computed by the same formula from
    // the same inputs each time.
    return std::any_of(positions.begin(), positions.end(), [slot](const auto& p) { return p.second == slot; });
  };
  // The search ends because slots differ from one another, which needs a `space` other than zero.
  // With k slots held, at most k + 1 are tried.
  int n = 0;
  while (held(slotAt(n))) ++n;
  return positions[&state] = slotAt(n);
}

// ---- deaths ----

// A death counts once, in the battle its fighter fought in: one that falls after the field was
// cleared (in the frame of the battle's end) is no longer listed.
void SpawnManager::PlayerDied(CustomizeCraracter* ply) {
  if (!Listed(characters, ply)) return;
  // Counted and unlisted before the comparison, so the last death is settled when GameManager
  // hears of the loss. The count is at least 1 by then, so a troopCount of 0 never matches.
  ++playerdead;
  removeCharactors(ply);
  if (IsInvade() && !IsMul() && links().troopCount() == playerdead && GameManager::instance)
    GameManager::instance->LoseBattle();
}

void SpawnManager::EnemyDied(CustomizeCraracter* ply) {
  if (!Listed(enemies, ply)) return;
  // Goes up for every listed enemy whatever its kind; the switch below adds to a second mission
  // for four of the kinds.
  MissionCounters::AddEventVal(Mission::kill100Zombies, 1);
  if (const Rig* rig = ply->GetPixelCharacter()) {
    switch (rig->GetCharacterType()) {
      case Kind::Slime: MissionCounters::AddEventVal(Mission::kill20Slime, 1); break;
      case Kind::Mimic: MissionCounters::AddEventVal(Mission::kill20Mimic, 1); break;
      case Kind::Spider: MissionCounters::AddEventVal(Mission::kill20Spider, 1); break;
      case Kind::Bat: MissionCounters::AddEventVal(Mission::kill20Bats, 1); break;
      default: break;
    }
  }
  ++enemydead;
  removeEnimies(ply);
  // Paid before the win is declared, so the wave's last kill earns its reward too. Networked
  // battles pay as well but are not won by this count.
  if (!IsInvade()) AddEnemyDiedReward();
  if (!IsMul() && !IsInvade() && enemydead == links().numOfEnemys() && GameManager::instance)
    GameManager::instance->WinBattle();
}

// The division is in whole numbers, so a small bonus vanishes: wave 1 with skill 49 gives 980 /
// 1000 = 0 and 10 coins, while skill 50 gives 1 and 12 coins.
int SpawnManager::KillCoins(int wave, int goldSkill) { return 2 * (5 * wave + (20 * wave * goldSkill) / 1000); }

// Unlike the coins this keeps fractions. Wave 10 with skill 250 gives 2 * (10 + 10) = 40.
float SpawnManager::KillExp(int wave, int expSkill) {
  const auto w = static_cast<float>(wave);
  return 2.0f * (w + 4.0f * w * static_cast<float>(expSkill) / 1000.0f);
}

void SpawnManager::AddEnemyDiedReward() {
  SaveSerial* save = SaveSerial::Instance;
  if (!save) return;
  const int wave = save->GetWaveLevel();
  const int coins = KillCoins(wave, save->GetSkillLevel(SkillKind::GoldPerKill));
  links().addCoin(coins);
  links().addExp(KillExp(wave, save->GetSkillLevel(SkillKind::ExPerKill)));
}

// ---- abilities ----

void SpawnManager::ForEachRig(const std::vector<engine::Handle<CustomizeCraracter>>& side, void (Rig::*op)()) {
  // `op` must not add or remove fighters of this side, as that would invalidate the running loop.
  // Empty handles and fighters without a rig are passed over.
  for (const auto& handle : side)
    if (CustomizeCraracter* ch = handle.get())
      if (Rig* rig = ch->GetPixelCharacter()) (rig->*op)();
}

void SpawnManager::increaseAllPlayersHealth() {
  for (const auto& handle : characters) {
    CustomizeCraracter* ch = handle.get();
    if (!ch) continue;
    if (Health* h = ch->GetHealth()) h->IncreseHeathToMaxHealth();
    if (healParticle) healParticle.InstantiateUnder(&ch->gameObject());
  }
}

void SpawnManager::increaseAllPlayersSpeed() { ForEachRig(characters, &Rig::inCreaseSpeed); }
void SpawnManager::setNormalAllPlayersSpeed() { ForEachRig(characters, &Rig::setNormalSpeed); }
void SpawnManager::decreseAllZombileSpeed() { ForEachRig(enemies, &Rig::decreseSpeed); }
void SpawnManager::setNormalAllZombileSpeed() { ForEachRig(enemies, &Rig::setNormalSpeed); }
void SpawnManager::increaseAllPlayersDamage() { ForEachRig(characters, &Rig::inCreaseDamage); }
void SpawnManager::setNormalAllPlayersDamage() { ForEachRig(characters, &Rig::setNormalDamage); }
void SpawnManager::decreseAllZombileDamage() { ForEachRig(enemies, &Rig::decreseDamage); }
void SpawnManager::setNormalAllZombileDamage() { ForEachRig(enemies, &Rig::setNormalDamage); }

// ---- battle end ----

void SpawnManager::init(engine::Object*, bool) {
  // Destroy takes effect at the end of the frame, so the lists can be walked here and cleared
  // afterwards.
  for (const auto* side : {&enemies, &characters})
    for (const auto& handle : *side)
      if (CustomizeCraracter* ch = handle.get()) engine::Destroy(&ch->gameObject());
  if (engine::World* world = engine::World::Current()) {
    // The fallen still waiting for their removal go too: they already left the lists.
    for (CustomizeCraracter* ch : world->FindObjectsOfType<CustomizeCraracter>())
      if (const Health* h = ch->GetHealth(); h && h->isDead && !ch->archer) engine::Destroy(&ch->gameObject());
    // So do the arrows and bolts in flight, which would hit the refilled wall afterwards.
    for (Pelmar::CreatureRig::Projectile* shot : world->FindObjectsOfType<Pelmar::CreatureRig::Projectile>())
      engine::Destroy(&shot->gameObject());
  }
  characters.clear();
  enemies.clear();
  charactersByX.NoteChanged();
  enemiesByX.NoteChanged();
  positions.clear();
  // With the lane counters at 0 the next spawn of each side takes lane 1. `playerdead` is not
  // reset and runs on into the next battle of the scene.
  count1 = count2 = enemydead = 0;
  // The finished battle's record is lost here, so whoever needs GetIsOnlyMap or `enemydead` for it
  // has to read them before init runs.
  isOnlyMap = AllKindsOnly();
}
