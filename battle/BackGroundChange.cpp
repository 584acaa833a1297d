/*
 * Picks the scenery once from the battle's progress number, destroys the parts of the other one,
 * then rolls the matching weather for as long as the routine runs.
 */
#include "battle/BackGroundChange.h"

#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

constexpr int kRollMax = 15;   // a roll is 0 to 14
constexpr int kWeatherAbove = 4;  // the weather is on for rolls above this: two in three

void Destroy(engine::World& world, const std::vector<engine::Handle<engine::GameObject>>& parts) {
  for (const engine::Handle<engine::GameObject>& p : parts)
    if (p) world.Destroy(p.get());
}

void Switch(const engine::Handle<engine::GameObject>& effect, bool on) {
  // Acts only on a change, so two equal rolls in a row leave a running effect undisturbed.
  if (engine::GameObject* o = effect.get(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

bool BackGroundChange::IsWinter(int a, int cycle) {
  // In a cycle of 10, levels 0 to 4 are normal and 5 to 9 winter. An odd cycle gives normal the
  // extra level: of 5, levels 0 to 2 are normal.
  return !(static_cast<float>(cycle) * 0.5f > static_cast<float>(a));
}

void BackGroundChange::Start() { StartCoroutine(Choose()); }

int BackGroundChange::Level() const {
  if (isInvade) return GameManager::links().invadeLevel();
  // Reads the store unchecked, so it may be called only after the wait in Choose.
  return SaveSerial::Instance->GetWaveLevel();
}

engine::Routine BackGroundChange::Choose() {
  co_await engine::WaitForInstance(SaveSerial::Instance);
  // A cycle of 0 would make the remainder below divide by zero.
  if (NumOfFrq < 1) {
    engine::Debug::LogError("BackGroundChange: a cycle of {} levels; one of 1 is used", NumOfFrq);
    NumOfFrq = 1;
  }
  const bool multiplayer = GameManager::instance && GameManager::instance->IsGameTypeMul();
  const int a = multiplayer ? 1 : Level() % NumOfFrq;
  isSnow = IsWinter(a, NumOfFrq);
  Destroy(world(), isSnow ? normal : winter);

  const engine::WaitForSeconds wait{changeTime};  // one wait, reused by every roll
  for (;;) {
    Roll();
    co_await wait;
  }
}

void BackGroundChange::Roll() {
  const bool on = engine::Random::Range(0, kRollMax) > kWeatherAbove;
  // Goes by `isSnow`, which must stay as chosen because the other scenery is already gone.
  Switch(isSnow ? rainParticle : snowParticle, false);
  Switch(isSnow ? snowParticle : rainParticle, on);
}
