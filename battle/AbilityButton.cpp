/*
 * Links one button to the ability manager and keeps its count current. A press hands the button
 * and the fill image to the manager, whose timer then drives both. The count follows the progress
 * store's change event.
 */
#include "battle/AbilityButton.h"

#include <string>

#include "battle/AbilityManager.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"

void AbilityButton::ApplyAbility() {
  if (AbilityManager* abilities = AbilityManager::Instance)
    abilities->applyAbility(abilityType, button.get(), timeImage.get());
  else
    engine::Debug::LogError("AbilityButton: no ability manager fires {}", AbilityManager::Name(abilityType));
}

void AbilityButton::initAmount() {
  if (engine::ui::Text* t = amountTxt.get())
    t->text = SaveSerial::Instance ? std::to_string(SaveSerial::Instance->GetAbilityAmount(abilityType)) : "0";
}

// A timer that the manager stops midway leaves the button off and the fill where it was, so both
// are reset here.
void AbilityButton::init() {
  if (engine::ui::Image* i = timeImage.get()) i->SetFillAmount(0);
  if (engine::ui::Button* b = button.get()) b->interactable = true;
}

void AbilityButton::Start() {
  if (button) whileAlive().Add(button->onClick, [this] { ApplyAbility(); });
  StartCoroutine(Subscribe());
}

// The count is drawn once by hand because the event reports only later changes.
engine::Routine AbilityButton::Subscribe() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileAlive().Add(store.ChangedAbilityAmount, [this](engine::Object*) { initAmount(); });
  initAmount();
  GameManager& battle = co_await engine::WaitForInstance(GameManager::instance);
  whileAlive().Add(battle.BattleEnd, [this](engine::Object*, bool) { init(); });
  whileAlive().Add(battle.BattleStart, [this](engine::Object*) { init(); });
}
