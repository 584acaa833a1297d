/*
 * Runs the guide as a state machine: a tap performs the current step's action, moves the state on
 * by one and shows the new step. Steps that depend on mana or on the menu hide the guide and wait
 * in a coroutine held in waiting_, which Show stops before it sets up another step. Progress is
 * stored at certain steps only, and Start picks the guide up again from the last one stored.
 */
#include "economy/Tutorial.h"

#include <string>

#include "battle/CharacterSpwnBtn.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "core/AnalyticsEvents.h"
#include "economy/SkillManager.h"
#include "economy/UpdateButton.h"
#include "economy/UpdateCharacterButton.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/AnalyticsLogger.h"
#include "platform/Preferences.h"

namespace {

constexpr float kSpawnMana = 50;    // step 1 shows once the mana pays for a unit
constexpr float kLevelUpMana = 40;  // step 2 shows once the mana pays for the level-up

GameManager* Battle(const char* what) {
  if (!GameManager::instance) engine::Debug::LogError("Tutorial: no battle controller to {}", what);
  return GameManager::instance;
}

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown, const char* what) {
  if (o) o->SetActive(shown);
  else engine::Debug::LogError("Tutorial: no {} to {}", what, shown ? "open" : "close");
}

}  // namespace

int Tutorial::Stored(int fallback) {
  platform::Preferences* prefs = platform::Preferences::Current();
  return prefs ? prefs->GetInt(kPrefKey, fallback) : fallback;
}

void Tutorial::Store(int value) {
  if (platform::Preferences* prefs = platform::Preferences::Current()) prefs->SetInt(kPrefKey, value);
  else engine::Debug::LogError("Tutorial: no preferences keep the guide's progress {}", value);
}

void Tutorial::Start() {
  BindButton();
  // The fallback -1 tells an absent preference from a stored 0, which means that the guide was
  // started and resumes at the battle step.
  const int stored = Stored(-1);
  if (stored >= kDone) {
    engine::Destroy(&gameObject());
    return;
  }
  if (stored < 0) {
    SetPanel(false);
    waiting_ = StartCoroutine(PromptWithMenu());
    return;
  }
  engine::Destroy(stTutorial.get());
  curState = static_cast<State>(stored);
  Show();
}

void Tutorial::StratTutorial() {
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::StartTutorial);
  // Stored before the first step, so a player who leaves during the battle comes back to step 0
  // and not to the prompt.
  Store(0);
  SetPanel(true);
  curState = State::battle;
  // Show also stops the prompt's loop, which is still held in waiting_ at this point.
  Show();
  engine::Destroy(stTutorial.get());
}

void Tutorial::SkipTutorial() {
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::SkipTutorial);
  Store(kDone);
  engine::Destroy(&gameObject());
}

// Relies on the State values being consecutive in the order of the steps.
void Tutorial::Advance() { curState = static_cast<State>(static_cast<int>(curState) + 1); }

void Tutorial::Active() {
  switch (curState) {
    case State::battle:
      if (GameManager* gm = Battle("start the battle")) gm->BattleBtnClick();
      break;
    case State::spawn:
      if (::CharacterSpwnBtn* deploy = CharacterSpwnBtn.get()) deploy->BtnClick();
      else engine::Debug::LogError("Tutorial: no deploy button to press");
      // Ends the pause made by PauseAtMana; otherwise the battle would stand still while the next
      // step waits for its mana.
      if (GameManager* gm = Battle("resume")) gm->ResumeGame();
      break;
    case State::mp:
      if (MPManager::instance) MPManager::instance->UpdateLevel();
      else engine::Debug::LogError("Tutorial: no mana to level up");
      if (GameManager* gm = Battle("resume")) gm->ResumeGame();
      // Hides the overlay's root for the rest of the battle; WaitForMenu shows it again.
      SetShown(tutorial, false, "guide");
      Store(static_cast<int>(State::upgradewall));
      break;
    case State::upgradewall:
      if (UpdateButton* wall = wallUpdate.get()) wall->Buy();
      else engine::Debug::LogError("Tutorial: no wall card to upgrade");
      Store(static_cast<int>(State::upgradetroop));
      break;
    case State::upgradetroop:
      SetShown(unitUpdate, true, "unit upgrade panel");
      break;
    case State::upgradetroop2:
      if (UpdateCharacterButton* card = characterButton.get()) card->buy();
      else engine::Debug::LogError("Tutorial: no unit card to upgrade");
      // Stores 7 although step 6 comes next: step 6 only closes the panel that step 4 opened, so a
      // resumed guide can pass over it. Step 8 stores 10 and passes over step 9 in the same way.
      Store(static_cast<int>(State::upgradeSkill));
      break;
    case State::closeupgrade:
      SetShown(unitUpdate, false, "unit upgrade panel");
      break;
    case State::upgradeSkill:
      SetShown(skillUpdate, true, "skill panel");
      break;
    case State::upgradeSkill2:
      if (SkillManager::Instance) SkillManager::Instance->Upgrade();
      else engine::Debug::LogError("Tutorial: no skill panel to upgrade a skill");
      Store(static_cast<int>(State::map));
      break;
    case State::closeSkill:
      SetShown(skillUpdate, false, "skill panel");
      break;
    case State::map:
      // Nothing is stored here, so the progress stays at 10 until the map's guide stores 15. The
      // state then moves to 11, for which Show just hides the guide.
      if (GameManager* gm = Battle("load the world map")) gm->LoadScene(1);
      break;
    default:
      break;
  }
}

void Tutorial::Show() {
  StopCoroutine(waiting_);
  switch (curState) {
    case State::battle:
      SetShown(tutorial, true, "guide");
      ShowStep();
      break;
    case State::spawn:
      SetPanel(false);
      waiting_ = StartCoroutine(PauseAtMana(kSpawnMana));
      break;
    case State::mp:
      SetPanel(false);
      waiting_ = StartCoroutine(PauseAtMana(kLevelUpMana));
      break;
    case State::upgradewall:
      SetPanel(false);
      waiting_ = StartCoroutine(WaitForMenu());
      break;
    case State::closeupgrade:
    case State::closeSkill:
      ShowStep(false);
      break;
    case State::upgradetroop:  // the next control is on the menu: the building upgrades close
      if (wallPanel) wallPanel->SetActive(false);
      ShowStep();
      break;
    case State::upgradetroop2:
    case State::upgradeSkill:
    case State::upgradeSkill2:
    case State::map:
      ShowStep();
      break;
    default:  // the map's steps: nothing more here
      SetPanel(false);
      break;
  }
}

void Tutorial::ShowStep(bool withText) {
  // Showing the guide also shows the text panel, so the panel can be hidden only afterwards. The
  // state must be 0 to 10 here, the valid indexes of tutorialData.
  SetPanel(true);
  SetPanel(tutorialData[static_cast<std::size_t>(curState)]);
  if (!withText && panel) panel->gameObject().SetActive(false);
}

engine::Routine Tutorial::PauseAtMana(float mana) {
  // Also holds while no MPManager exists yet, so the wait may begin before the mana does.
  co_await engine::WaitUntilHolds{[mana] { return MPManager::instance && MPManager::instance->currentMP >= mana; }};
  if (GameManager* gm = Battle("pause")) gm->PauseGame();
  ShowStep();
}

engine::Routine Tutorial::PromptWithMenu() {
  // The loop has no end of its own; it follows the menu frame by frame until Show stops it.
  for (;;) {
    if (stTutorial) stTutorial->SetActive(!GameManager::instance || GameManager::instance->ismenu);
    co_await engine::NextFrame{};
  }
}

engine::Routine Tutorial::WaitForMenu() {
  co_await engine::WaitUntilHolds{[] { return GameManager::instance && GameManager::instance->ismenu; }};
  // The root may still be hidden since step 2, and the wall card to be tapped sits on the building
  // upgrades panel, so both are shown before the step.
  SetShown(tutorial, true, "guide");
  SetShown(wallPanel, true, "building upgrades panel");
  ShowStep();
}
