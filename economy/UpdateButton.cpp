/*
 * Draws one building's level and next price from the progress store and sells the next step. Both
 * the card's button and the start scene's guide reach Buy, which pays first, then raises the level
 * and redraws.
 */
#include "economy/UpdateButton.h"

#include <string>

#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"

// A capacity of 25 shows as level 5.
int UpdateButton::LevelShown(BtnType kind, int stored) { return kind == BtnType::Army ? stored / 5 : stored; }

int UpdateButton::Price(BtnType kind, int stored) {
  const UpdateData& row = SaveSerial::GetUpdateData(kind);
  switch (kind) {
    case BtnType::wall:
    case BtnType::archer:
      return row.init + row.add * stored * stored;
    case BtnType::bank:
      return row.init + row.add;
    case BtnType::Army:
      // Equals add times the square of the shown level: capacity 25 gives 625 / 25 = 25 times add.
      // Multiplying before dividing keeps the integer division from losing more than the final
      // fraction.
      return row.init + (row.add * stored * stored) / 25;
  }
  return row.init;
}

// Dereferences the store unchecked, so callers must test SaveSerial::Instance first, as init and
// Buy do.
int UpdateButton::Stored() const {
  SaveSerial& store = *SaveSerial::Instance;
  switch (type) {
    case BtnType::wall:
      return store.GetWallLevel();
    case BtnType::archer:
      return store.GetArcherLevel();
    case BtnType::bank:
      return store.GetBankLevel();
    case BtnType::Army:
      return store.GetMaxTroop();
  }
  return 0;
}

void UpdateButton::init() {
  if (!SaveSerial::Instance) return;
  int stored = Stored();
  if (type == BtnType::Army && stored >= kMaxTroop)
    if (engine::ui::Button* b = btn.get()) b->interactable = false;
  if (engine::ui::Text* t = levelTxt.get()) t->text = std::to_string(LevelShown(type, stored));
  if (engine::ui::Text* t = costTxt.get()) t->text = std::to_string(Price(type, stored));
}

void UpdateButton::Buy() {
  SaveSerial* store = SaveSerial::Instance;
  CoinManager* wallet = CoinManager::Instance;
  if (!store || !wallet) return;
  int stored = Stored();
  // Checked again here because the disabled button does not stop direct calls to Buy.
  if (type == BtnType::Army && stored >= kMaxTroop) return;
  int price = Price(type, stored);
  bool forCoins = type == BtnType::wall || type == BtnType::archer;
  // A failed payment leaves before the level is touched.
  if (!(forCoins ? wallet->RemoveCoinandSave(price) : wallet->RemoveGemandSave(price))) return;
  switch (type) {
    case BtnType::wall:
      store->AddWallLevel();
      break;
    case BtnType::archer:
      store->AddArcherLevel();
      break;
    case BtnType::bank:
      store->AddBankLevel();
      break;
    case BtnType::Army:
      store->AddMaxTroop();
      break;
  }
  if (AudioManager::instance) AudioManager::instance->play("upgrade");
  init();
}

void UpdateButton::Start() {
  if (engine::ui::Button* b = btn.get()) whileAlive().Add(b->onClick, [this] { Buy(); });
  StartCoroutine(DrawWhenStored());
}

engine::Routine UpdateButton::DrawWhenStored() {
  // Before the store exists init would return without drawing anything.
  co_await engine::WaitForInstance(SaveSerial::Instance);
  init();
}
