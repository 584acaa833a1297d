/*
 * Passes a press on to the ability manager and shows price and count. Buy() redraws only the
 * price; the count is redrawn when the progress store reports a change.
 */
#include "battle/AbilityBuyButton.h"

#include <string>

#include "battle/AbilityManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"

void AbilityBuyButton::Buy() {
  AbilityManager* abilities = AbilityManager::Instance;
  if (!abilities) {
    engine::Debug::LogError("AbilityBuyButton: no ability manager sells {}", AbilityManager::Name(itemtype));
    return;
  }
  abilities->Buy(itemtype);
  DrawPrice();
}

void AbilityBuyButton::initAmount() {
  if (engine::ui::Text* t = amountText.get())
    t->text = SaveSerial::Instance ? std::to_string(SaveSerial::Instance->GetAbilityAmount(itemtype)) : "0";
}

// Leaves the text alone while there is no manager to ask.
void AbilityBuyButton::DrawPrice() {
  if (engine::ui::Text* t = priceText.get(); t && AbilityManager::Instance)
    t->text = std::to_string(AbilityManager::Instance->GetAbilityPrice(itemtype));
}

void AbilityBuyButton::Start() {
  StartCoroutine(Subscribe());
  if (button) whileAlive().Add(button->onClick, [this] { Buy(); });
}

// The count needs only the store, so it appears without waiting for the manager that knows the
// price.
engine::Routine AbilityBuyButton::Subscribe() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileAlive().Add(store.ChangedAbilityAmount, [this](engine::Object*) { initAmount(); });
  initAmount();
  co_await engine::WaitForInstance(AbilityManager::Instance);
  DrawPrice();
}
