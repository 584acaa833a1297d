/*
 * Shows a missing-currency prompt and leads from it to the shop. SetPanel remembers the currency
 * in `type1`, and Activate, bound to the button in Start, picks the shop tab from it.
 */
#include "economy/NotEnough.h"

#include "core/LanguageManager.h"
#include "economy/CameraMovement.h"
#include "battle/UIManager.h"
#include "engine/SceneInstance.h"

void NotEnough::SetPanel(type t) {
  // Kept because the button's callback carries no currency.
  type1 = t;
  if (panel) panel->SetActive(true);
  // The world map's camera stops panning while the prompt is open.
  if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(true);
  std::string first = LanguageManager::Instance ? LanguageManager::Instance->getText("NOT ENOUGH") : "NOT ENOUGH";
  if (engine::ui::Text* label = text.get()) label->text = first + " " + GetTxt(t);
}

std::string NotEnough::GetTxt(type t) { return t == type::coin ? "COINS" : "GEMS"; }

void NotEnough::Activate() {
  // Without a UIManager no tab opens, but the prompt still closes.
  if (UIManager::Instance)
    UIManager::Instance->ActivePanel(type1 == type::gem ? Selection::Types::gems : Selection::Types::coin);
  if (panel) panel->SetActive(false);
}

void NotEnough::Start() {
  engine::PublishInstance(Instance, this);
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { Activate(); });
}
