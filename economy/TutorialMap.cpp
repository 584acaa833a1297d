/*
 * Leads the player through the first invasion and then to the new colony's panel. The starting
 * step comes from point 1's level in the progress store, not from the stored guide progress, which
 * only decides whether the guide runs at all.
 */
#include "economy/TutorialMap.h"

#include "core/SaveSerial.h"
#include "economy/PointManager.h"
#include "economy/TroopAddButton.h"
#include "economy/TroopManager.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

constexpr int kFirstStep = static_cast<int>(Tutorial::State::citySelect);

}  // namespace

bool TutorialMap::PointOneTaken() { return SaveSerial::Instance && SaveSerial::Instance->GetPointLevel(1) > 0; }

void TutorialMap::Start() {
  if (Tutorial::Stored(0) >= Tutorial::kDone) {
    engine::Destroy(&gameObject());
    return;
  }
  BindButton();
  SetPanel(false);
  StartCoroutine(Begin());
}

engine::Routine TutorialMap::Begin() {
  // Without the store PointOneTaken returns false, and a city already taken would start at step
  // 11.
  co_await engine::WaitForInstance(SaveSerial::Instance);
  curState = PointOneTaken() ? State::CityUpgrade : State::citySelect;
  Show();
}

void TutorialMap::Advance() { curState = static_cast<State>(static_cast<int>(curState) + 1); }

void TutorialMap::Active() {
  switch (curState) {
    case State::citySelect:
      if (point) point->ClickPoint();
      else engine::Debug::LogError("Tutorial: no point 1 on the map to open");
      break;
    case State::troopAdd:
      if (troop) troop->AddTroop();
      else engine::Debug::LogError("Tutorial: no troop card to add a pack from");
      break;
    case State::StartInvade:
      if (TroopManager::Instance) TroopManager::Instance->Invade();
      else engine::Debug::LogError("Tutorial: no troop panel to invade from");
      break;
    case State::CityUpgrade:
      if (point) point->ClickPoint();
      else engine::Debug::LogError("Tutorial: no point 1 on the map to open");
      Tutorial::Store(Tutorial::kDone);
      engine::Destroy(&gameObject());
      break;
    default:
      break;
  }
}

void TutorialMap::Show() {
  StopCoroutine(waiting_);
  // Turns the state into an index: CityUpgrade gives 14 - 11 = 3, the last entry. The tap on that
  // step moves the state to 15, index 4, which the range check hides.
  const int step = static_cast<int>(curState) - kFirstStep;
  if (step < 0 || step >= kSteps) {
    SetPanel(false);
    return;
  }
  // The tap on StartInvade moves the state here at once, while point 1 may still be untaken.
  if (curState == State::CityUpgrade && !PointOneTaken()) {
    SetPanel(false);
    waiting_ = StartCoroutine(WaitForColony());
    return;
  }
  SetPanel(true);
  SetPanel(tutorialData[static_cast<std::size_t>(step)]);
}

engine::Routine TutorialMap::WaitForColony() {
  co_await engine::WaitUntilHolds{[] { return PointOneTaken(); }};
  // Point 1 is now taken, so this call passes the check that started the wait and shows the step.
  Show();
}
