#include "economy/InvadeEnemySpwn.h"

#include "battle/GameManager.h"
#include "battle/SpawnManager.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

using Kind = FighterKind;

constexpr double kFirstWait = 1.0;    // seconds before the opening group comes out
constexpr int kTicksPerDefender = 100;  // the trickle's steps between two defenders

}  // namespace

int InvadeEnemySpwn::SetNumofEnymy(int l) { return 5 * ((l * 125) / 1000) + 5; }

int InvadeEnemySpwn::OpeningGroup(int l) { return 5 * (((l / 2) * 125) / 1000) + 5; }

InvadeEnemySpwn::CharacterType InvadeEnemySpwn::DefenderType(int level, int s) {
  const int b = OpeningGroup(level);
  if (level <= 2) return s <= b / 2 ? Kind::Sword : Kind::Archer;
  if (level <= 9) {
    if (s <= b) return s <= b / 3 ? Kind::Sword : s <= 2 * b / 3 ? Kind::Spear : Kind::Archer;
    constexpr Kind kTrickle[] = {Kind::Spear, Kind::Sword, Kind::Archer};
    return kTrickle[s % 3];
  }
  if (s <= b) {
    if (s <= b / 5) return Kind::Sword;
    if (s <= 2 * b / 5) return Kind::Spear;
    if (s <= 3 * b / 5) return Kind::Archer;
    if (s <= 4 * b / 5) return Kind::Witch;
    return Kind::Gaint;
  }
  constexpr Kind kTrickle[] = {Kind::Gaint, Kind::Sword, Kind::Archer, Kind::Spear, Kind::Witch};
  return kTrickle[s % 5];
}

void InvadeEnemySpwn::init() {
  level = GameManager::links().invadeLevel();
  numOfEnemys = SetNumofEnymy(level);
  waittime = 0.5f;
  curtime = static_cast<float>(numOfEnemys - OpeningGroup(level)) * waittime;
  if (engine::ui::Slider* s = slider.get()) {
    s->SetMaxValue(curtime > 0.0f ? curtime : 1.0f);  // without a trickle the bar is empty
    s->SetValueWithoutNotify(curtime);
  }
  StopAllCoroutines();
  StartCoroutine(Defend());
}

void InvadeEnemySpwn::ShowSlider() {
  if (engine::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(curtime);
}

void InvadeEnemySpwn::SpawnDefender(int s) {
  SpawnManager* spawner = SpawnManager::Instance;
  if (!spawner) {
    engine::Debug::LogError("InvadeEnemySpwn: no fighter registry sends defender {} out", s);
    return;
  }
  spawner->Spawn(GetCharacterType(s), true, level / 2);
}

// The ticks keep to the game clock, not to the frames: a frame longer than a tick runs every tick
// that fell due in it. They are counted, not summed in floating point, so that the trickle sends
// out exactly the defenders that are left after the opening group.
engine::Routine InvadeEnemySpwn::Defend() {
  double due = engine::Time::time() + kFirstWait;
  while (engine::Time::time() < due) co_await engine::NextFrame{};
  const int opening = OpeningGroup(level);
  for (int s = 1; s <= opening; ++s) {
    co_await engine::NextFrame{};
    SpawnDefender(s);
  }
  const int trickle = numOfEnemys - opening;
  const double tick = waittime / kTicksPerDefender;
  due = engine::Time::time();
  for (int t = 1; t <= trickle * kTicksPerDefender; ++t) {
    curtime = waittime * static_cast<float>(trickle * kTicksPerDefender - t) / kTicksPerDefender;
    ShowSlider();
    due += tick;
    while (engine::Time::time() < due) co_await engine::NextFrame{};
    if (t % kTicksPerDefender == 0) SpawnDefender(opening + t / kTicksPerDefender);
  }
}
