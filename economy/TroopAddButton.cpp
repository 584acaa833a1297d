/*
 * Forwards add and remove clicks for one unit type to the troop panel, provided the type is
 * unlocked. Start reads the unlock state before binding the clicks, and both handlers test that
 * stored flag rather than the store.
 */
#include "economy/TroopAddButton.h"

#include "core/SaveSerial.h"
#include "economy/TroopManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

TroopManager* Troops() {
  if (!TroopManager::Instance) engine::Debug::LogError("TroopAddButton: no troop panel takes the units");
  return TroopManager::Instance;
}

}  // namespace

void TroopAddButton::CheckUnlock() {
  // While there is no store the type counts as locked, which hides both buttons.
  isUnlock = SaveSerial::Instance && SaveSerial::Instance->GetCharacterUnlock(characterType);
  for (engine::ui::Button* b : {addButton.get(), removeButton.get()})
    if (b && b->gameObject().activeSelf() != isUnlock) b->gameObject().SetActive(isUnlock);
}

void TroopAddButton::AddTroop() {
  if (!isUnlock) return;
  // A missing picture is passed on as an empty sprite name.
  if (TroopManager* troops = Troops()) troops->AddTroop(characterType, image ? image->sprite : std::string());
}

void TroopAddButton::RemoveTroop() {
  if (!isUnlock) return;
  if (TroopManager* troops = Troops()) troops->RemoveTroop(characterType);
}

void TroopAddButton::Start() {
  CheckUnlock();
  if (addButton) whileAlive().Add(addButton->onClick, [this] { AddTroop(); });
  if (removeButton) whileAlive().Add(removeButton->onClick, [this] { RemoveTroop(); });
}
