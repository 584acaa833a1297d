/*
 * Plans a wave from its level number alone and plays it out as a timed routine. init() fixes the
 * level, the enemy count and the full timer; BattleStart then launches the routine, which drains
 * the timer step by step and spawns a batch after each step that has one. Kind and level of a
 * monster are computed at the moment it spawns, from its running number and the wave level.
 * BattleEnd leads back to init(), so the next battle starts with a fresh plan.
 */
#include "battle/EnemySpawn.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "battle/GameManager.h"
#include "battle/SpawnManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"

namespace {

using Kind = EnemySpawn::CharacterType;

constexpr int kTicksPerStep = 100;  // timer updates in one spawn step
constexpr float kFirstWaitMin = 1.0f;
constexpr float kFirstWaitMax = 6.0f;  // the first monster comes after at most this

/// Entry `x` of a list, counting round it.
Kind Pick(std::initializer_list<Kind> list, int x) {
  // Monster numbers start at 1, so a list's second entry comes up first: in a list of three, x = 1
  // gives index 1 and x = 3 gives index 0.
  return *(list.begin() + x % static_cast<int>(list.size()));
}

}  // namespace

int EnemySpawn::EnemyCount(int w) {
  // Wave 1 gives 5, wave 10 gives 15 (15.8 cut down), and from wave 400 on the cap of 100 holds.
  const int n = static_cast<int>(5.0f * std::sqrt(static_cast<float>(w)));
  return std::min(std::max(n, 5), 100);
}

// ---- life ----

void EnemySpawn::Start() {
  // Repeated here because OnEnable() subscribes nothing while GameManager::instance is still
  // unset.
  Subscribe();
  init();
}

void EnemySpawn::Awake() { engine::PublishInstance(Instance, this); }

void EnemySpawn::Subscribe() {
  // Its only subscriptions are the battle's: once held, this enabling already hears them.
  if (whileEnabled().size() != 0 || !GameManager::instance) return;
  GameManager& battle = *GameManager::instance;
  whileEnabled().Add(battle.BattleStart, [this](engine::Object* sender) { GameStart(sender); });
  whileEnabled().Add(battle.BattleEnd, [this](engine::Object* sender, bool won) { ResetValue(sender, won); });
}

void EnemySpawn::init() {
  if (spawnRoutine.IsRunning()) StopCoroutine(spawnRoutine);
  wavelevel = SaveSerial::Instance ? SaveSerial::Instance->GetWaveLevel() : 1;
  numOfEnemys = EnemyCount(wavelevel);
  // Needs wavelevel and numOfEnemys from the two lines above, since the step lengths and their
  // number depend on them.
  curtime = GetMaxTime();
  if (engine::ui::Slider* bar = slider.get()) {
    bar->SetMaxValue(curtime);
    bar->SetValueWithoutNotify(curtime);
  }
  ShowTimer();
}

void EnemySpawn::GameStart(engine::Object*) {
  if (spawnRoutine.IsRunning()) StopCoroutine(spawnRoutine);
  // The timer is not refilled here; the routine drains what init() left in curtime.
  spawnRoutine = StartCoroutine(StartSpawn());
}

// ---- the schedule ----

float EnemySpawn::GetWaitTime(int s) const {
  const int w = wavelevel;
  if (w == 5 || w == 15) return 9.0f;
  // The opening step shrinks as waves rise: 14 seconds in wave 1, 5 in wave 10.
  if (w <= 10) return s == 1 ? static_cast<float>(std::max(15 - w, 5)) : 7.0f;
  if (w <= 30) return 7.0f;
  // Later waves speed up by thirds. Wave 36 has 30 enemies, so steps 1 to 3 last 7 seconds, step 4
  // lasts 6, steps 5 to 19 last 5 and the rest 3.
  const int third = numOfEnemys / 3;
  if (s < third) return static_cast<float>(std::clamp(third - s, 5, 7));
  if (s < 2 * third) return 5.0f;
  return 3.0f;
}

float EnemySpawn::GetMaxTime() const {
  float total = 0.0f;
  // Stops at step numOfEnemys - 1, the one StartSpawn() ends with. Wave 1 has 5 enemies: 14 + 7 +
  // 7 + 7 = 35 seconds.
  for (int s = 1; s < numOfEnemys; ++s) total += GetWaitTime(s);
  return total;
}

int EnemySpawn::GetSpawnCount(int s, int n) {
  if (s <= 3 || s > 160) return 1;
  int k = 10;
  int b = 5;
  if (s <= 10) {
    k = 3;
    b = 1;
  } else if (s <= 30) {
    k = 5;
    b = 2;
  } else if (s <= 70) {
    k = 7;
    b = 3;
  }
  // Steps run in groups of k, with the batch on remainder b. With 15 enemies, step 4 (k 3, b 1)
  // brings 3 monsters and steps 5 and 6 none. Near the end the batch is cut: step 12 (k 5, b 2)
  // would pass 15, so it brings 15 - 12 = 3, and step 11 before it brings 1.
  const int r = s % k;
  if (s + k > n && r < b) return 1;
  if (r == b) return s + k <= n ? k : n - s;
  return 0;
}

Kind EnemySpawn::GetCharacterType(int x) const {
  const int w = wavelevel;
  if (w == 5) return Kind::Archer;
  if (w == 15) return Kind::Spear;
  if (w == 25) return Kind::Witch;
  if (w == 50) return Kind::Gaint;
  if (w <= 4) return Pick({Kind::Zombie, Kind::Zombie, Kind::Slime}, x);
  if (w <= 14) return Pick({Kind::Zombie, Kind::Archer, Kind::Slime, Kind::Bat}, x);
  if (w <= 24)
    return x < 5 ? Kind::Zombie : Pick({Kind::Archer, Kind::Spear, Kind::Slime, Kind::Bat, Kind::Spider}, x);
  if (w <= 49) {
    if (x < 5) return Pick({Kind::Zombie, Kind::Spear}, x);
    return Pick({Kind::Zombie, Kind::Spear, Kind::Archer, Kind::Witch, Kind::Slime, Kind::Bat, Kind::Spider,
                 Kind::Mimic},
                x);
  }
  if (x < 10) return Pick({Kind::Zombie, Kind::Spear, Kind::Gaint}, x);
  return Pick({Kind::Archer, Kind::Witch, Kind::Slime, Kind::Bat, Kind::Spider, Kind::Mimic}, x);
}

int EnemySpawn::GetLevel(Kind kind) const {
  const int w = wavelevel;
  switch (kind) {
    case Kind::Archer:
    // The two formulas meet at the border: wave 20 gives 15 / 4 = 3, and wave 21 gives -4 / 5 + 4
    // = 4, because integer division cuts towards zero.
    case Kind::Bat: return w <= 20 ? (w - 5) / 4 : (w - 25) / 5 + 4;
    case Kind::Spear:
    case Kind::Spider: return (w - 15) / 6;
    case Kind::Witch:
    case Kind::Mimic: return (w - 25) / 7;
    case Kind::Slime:
    case Kind::Zombie: return w <= 20 ? w / 3 : (w - 20) / 4 + 7;
    default: return (w - 50) / 8;
  }
}

// ---- spawning ----

void EnemySpawn::SpawnMonster(int spawnCount) {
  const Kind kind = GetCharacterType(spawnCount);
  if (SpawnManager* registry = SpawnManager::Instance) registry->Spawn(kind, true, GetLevel(kind));
}

void EnemySpawn::ShowTimer() {
  if (engine::ui::Slider* bar = slider.get()) bar->SetValueWithoutNotify(curtime);
  if (engine::ui::Text* text = timerTxt.get()) text->text = fmt::format("{}", static_cast<int>(std::ceil(std::max(curtime, 0.0f))));
}

// Each step lasts its wait time in a hundred ticks that drain the timer; the batch of a step
// comes at its end. The ticks keep to the game clock, not to the frames: a frame longer than a
// tick runs every tick that fell due in it, so the wave keeps its pace at any frame rate.
engine::Routine EnemySpawn::StartSpawn() {
  int s = 1;
  waittime = GetWaitTime(1);
  // The first monster has its own wait, before the timer starts to drain: wave 1 holds its 14
  // seconds to 6, wave 10 waits 5.
  double due = engine::Time::time() + std::clamp(GetWaitTime(1), kFirstWaitMin, kFirstWaitMax);
  while (engine::Time::time() < due) co_await engine::NextFrame{};
  SpawnMonster(1);
  int c = 0;
  // Both tests are needed: many small float subtractions can leave the timer slightly above or
  // below zero when the last step ends, and the step test keeps the last batch from being dropped.
  while (!(curtime < 0.0f && s >= numOfEnemys)) {
    waittime = GetWaitTime(s);
    ++c;
    curtime -= waittime / static_cast<float>(kTicksPerStep);
    ShowTimer();
    due += waittime / static_cast<float>(kTicksPerStep);
    while (engine::Time::time() < due) co_await engine::NextFrame{};
    if (c == kTicksPerStep) {
      c = 0;
      const int n = GetSpawnCount(s, numOfEnemys);
      engine::Debug::Log("{0}, spawnCount {1} numOfEnemys {2}", n, s, numOfEnemys);
      // Advanced before the spawns because monster 1 is already out: step 1 brings monster 2, and
      // a batch of 3 after step 4 brings monsters 5, 6 and 7.
      ++s;
      for (int i = 1; i <= n; ++i) SpawnMonster(s + i - 1);
    }
  }
}
