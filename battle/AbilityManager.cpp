/*
 * Runs the timed abilities of a battle and sells their charges. A press goes through
 * applyAbility(), which takes a charge and starts a Timer() coroutine; that runs the start effect,
 * counts down and runs the end effect. The effects are calls on the fighter registry or the battle
 * mana. `activeMap` says what is running: it blocks a second press and tells addAbility() what a
 * single fighter should get. A battle's start and end both reset it through init().
 */
#include "battle/AbilityManager.h"

#include <utility>

#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "battle/PixelCharacter.h"
#include "battle/SpawnManager.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/MissionCounters.h"
#include "core/SaveSerial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "engine/Time.h"
#include "platform/AnalyticsLogger.h"

namespace {

using Type = AbilityManager::AbilityType;
using Rig = Pelmar::FigureRig::PixelCharacter;

constexpr int kPrice = 10;               // gems a charge
constexpr float kDuration = 20.0f;       // seconds of game time of every ability but the heal
constexpr int kUnknownPrice = 1000;      // the price of a type without an entry

/// An effect through the scene's manager `instance` (the fighter registry or the battle mana),
/// called `what` in the log when the scene has none.
template <class T>
AbilityManager::AbilityFuntion On(T* const& instance, void (T::*op)(), const char* what) {
  // The instance pointer is captured by reference and read at the call, so an end effect run 20 s
  // later uses the manager present then, not the one from the press.
  return [&instance, op, what] {
    if (T* manager = instance)
      (manager->*op)();
    else
      engine::Debug::LogError("AbilityManager: no {} in this scene for the ability's effect", what);
  };
}

AbilityManager::AbilityFuntion OnSides(void (SpawnManager::*op)()) { return On(SpawnManager::Instance, op, "fighter registry"); }
AbilityManager::AbilityFuntion OnMana(void (MPManager::*op)()) { return On(MPManager::instance, op, "battle mana"); }

/// The start and end effects of an ability (heal has no end).
std::pair<AbilityManager::AbilityFuntion, AbilityManager::AbilityFuntion> Effects(Type type) {
  switch (type) {
    case Type::heal: return {OnSides(&SpawnManager::increaseAllPlayersHealth), nullptr};
    case Type::speedUnits:
      return {OnSides(&SpawnManager::increaseAllPlayersSpeed), OnSides(&SpawnManager::setNormalAllPlayersSpeed)};
    case Type::speedMP: return {OnMana(&MPManager::increaseMPSpeed), OnMana(&MPManager::setNormalMPSpeed)};
    case Type::decreseZombie:
      return {OnSides(&SpawnManager::decreseAllZombileSpeed), OnSides(&SpawnManager::setNormalAllZombileSpeed)};
    case Type::damageIncrease:
      return {OnSides(&SpawnManager::increaseAllPlayersDamage), OnSides(&SpawnManager::setNormalAllPlayersDamage)};
    case Type::zombieDamageDecrease:
      return {OnSides(&SpawnManager::decreseAllZombileDamage), OnSides(&SpawnManager::setNormalAllZombileDamage)};
  }
  return {nullptr, nullptr};
}

// Without an audio manager the sound is skipped and the action goes on.
void Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->play(sound);
}

}  // namespace

AbilityManager::Links::Links()
    : removeGemandSave(engine::UnsetLink<bool(int)>("AbilityManager::links().removeGemandSave (the wallet)")) {}

AbilityManager::Links& AbilityManager::links() { return engine::SceneLocal<Links>(); }

// The name goes into log messages and analytics events, so a new spelling would also change the
// recorded values.
std::string_view AbilityManager::Name(AbilityType type) {
  switch (type) {
    case Type::heal: return "heal";
    case Type::speedUnits: return "speedUnits";
    case Type::speedMP: return "speedMP";
    case Type::decreseZombie: return "decreseZombie";
    case Type::damageIncrease: return "damageIncrease";
    case Type::zombieDamageDecrease: return "zombieDamageDecrease";
  }
  return "unknown";
}

// ---- life ----

void AbilityManager::Awake() {
  engine::PublishInstance(Instance, this);
  // `try_emplace` keeps an entry that is already there, so these values only fill gaps. Heal gets
  // a time of 0 because it acts once.
  for (Type type : kAll) {
    activeMap.try_emplace(type, false);
    priceMap.try_emplace(type, kPrice);
    timeMap.try_emplace(type, type == Type::heal ? 0.0f : kDuration);
  }
}

void AbilityManager::Start() { StartCoroutine(Subscribe()); }

engine::Routine AbilityManager::Subscribe() {
  GameManager& battle = co_await engine::WaitForInstance(GameManager::instance);
  whileAlive().Add(battle.BattleEnd, [this](engine::Object*, bool) { init(); });
  whileAlive().Add(battle.BattleStart, [this](engine::Object*) { init(); });
}

// ---- using ----

void AbilityManager::applyAbility(AbilityType abilityType, engine::ui::Button* button, engine::ui::Image* timeImage) {
  auto active = activeMap.find(abilityType);
  SaveSerial* store = SaveSerial::Instance;
  // The press is ignored without a message if the ability has no entry, is already running, or has
  // no charge to spend.
  if (active == activeMap.end() || active->second || !store || store->GetAbilityAmount(abilityType) <= 0) return;
  // The timer runs on this object: switched off, it would hold the ability (and its charge)
  // until the next battle.
  if (!gameObject().activeInHierarchy()) {
    engine::Debug::LogError("AbilityManager: cannot run {}: the ability manager is switched off", Name(abilityType));
    return;
  }
  // Marked before the timer starts, because a timer of zero length has no wait in it and clears
  // the mark itself; marking afterwards could leave heal running for good.
  active->second = true;
  store->AddAbility(abilityType, -1);
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::ApplyAbility, "ability", Name(abilityType));
  Play("ability");
  auto [start, end] = Effects(abilityType);
  // Kept so that init() can stop the countdown.
  timers_[abilityType] = StartCoroutine(Timer(abilityType, button, timeImage, std::move(start), std::move(end)));
  MissionCounters::AddEventVal(MissionKind::use1Ability, 1);
}

// The widgets are held as handles and tested at each use, since the coroutine lasts over many
// frames.
engine::Routine AbilityManager::Timer(AbilityType type, engine::Handle<engine::ui::Button> button,
                                      engine::Handle<engine::ui::Image> timeImage, AbilityFuntion start,
                                      AbilityFuntion end) {
  // A duration of 0 skips the loop, and with it the division by `duration`: heal runs its start
  // effect and frees the button at once.
  const float duration = getAbilityTime(type);
  float time = duration;
  if (button) button->interactable = false;
  if (start) start();
  // The countdown steps by the frame's game time and each step waits that long (at least a frame).
  while (time > 0) {
    const float step = engine::Time::deltaTime();
    // With 20 s left, a frame of 0.5 s leaves 19.5 s and a fill of 0.975. The last step is also
    // waited out before the end effect runs.
    time -= step;
    if (timeImage) timeImage->SetFillAmount(time / duration);
    co_await engine::WaitForSeconds{step};
  }
  if (end) end();
  if (button) button->interactable = true;
  activeMap[type] = false;
}

// Start effects run once, at the press, so this gives one fighter the changes of the abilities
// running now. Heal and speedMP are left out: the first is over at once and the second acts on the
// mana.
void AbilityManager::addAbility(CustomizeCraracter& ch, bool isPlayer) {
  Rig* rig = ch.GetPixelCharacter();
  if (!rig) return;
  auto runs = [this](Type type) {
    auto it = activeMap.find(type);
    return it != activeMap.end() && it->second;
  };
  if (isPlayer) {
    if (runs(Type::speedUnits)) rig->inCreaseSpeed();
    if (runs(Type::damageIncrease)) rig->inCreaseDamage();
  } else {
    if (runs(Type::decreseZombie)) rig->decreseSpeed();
    if (runs(Type::zombieDamageDecrease)) rig->decreseDamage();
  }
}

// A stopped timer never reaches its own last lines, so the marks are cleared here; otherwise the
// ability would refuse each later press.
void AbilityManager::init() {
  for (auto& [type, timer] : timers_) StopCoroutine(timer);
  timers_.clear();
  for (auto& [type, active] : activeMap) active = false;
}

// ---- buying ----

void AbilityManager::Buy(AbilityType itemtype) {
  // The store is checked before the payment, so no gems are taken for a charge that could not be
  // kept.
  SaveSerial* store = SaveSerial::Instance;
  if (!store) {
    engine::Debug::LogError("AbilityManager: no progress store keeps a bought {}", Name(itemtype));
    return;
  }
  // When the wallet answers false the purchase ends here, with no charge, event or sound.
  if (!links().removeGemandSave(GetAbilityPrice(itemtype))) return;
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::BuyAbility, "ability", Name(itemtype));
  store->AddAbility(itemtype);
  Play("upgrade");
}

// ---- tables ----

int AbilityManager::GetAbilityPrice(AbilityType itemtype) const {
  // A type without an entry costs 1000 rather than nothing, so a gap in the table cannot give
  // charges away.
  auto it = priceMap.find(itemtype);
  return it != priceMap.end() ? it->second : kUnknownPrice;
}

float AbilityManager::getAbilityTime(AbilityType abilityType) const {
  auto it = timeMap.find(abilityType);
  return it != timeMap.end() ? it->second : 0.0f;
}

// The first match wins if an ability is listed twice; without a match the result is an empty
// string.
std::string AbilityManager::GetAbilityImage(AbilityType abilityType) const {
  for (const AbilityImage& image : abilityImges)
    if (image.abilityType == abilityType) return image.texture;
  return {};
}
