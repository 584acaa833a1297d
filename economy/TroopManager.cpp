/*
 * Keeps the chosen troop as a count per type, a card per type and a running total price. Adding or
 * removing a pack adjusts the total in place, while opening a city's panel computes it afresh,
 * because unit prices depend on the city's number. Until Prepare has found the progress store the
 * capacity is 0, so AddTroop turns every pack away.
 */
#include "economy/TroopManager.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "economy/InvadeManager.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"

namespace {

constexpr int kPack = 5;           // units come in packs of five
constexpr int kCapacityBonus = 5;  // the capacity is the saved army size plus this
constexpr FighterKind kUnitTypes[] = {FighterKind::Sword, FighterKind::Archer, FighterKind::Spear,
                                      FighterKind::Witch, FighterKind::Gaint};

}  // namespace

// The truncation is per unit, before the pack is multiplied: p 3 and level 5 give sqrt(15) = 3.87,
// so 3 a unit and 15 a pack.
int TroopManager::UnitCost(int p, int unitLevel) {
  return static_cast<int>(std::sqrt(static_cast<float>(p * unitLevel)));
}

void TroopManager::ActivePanel(int l) {
  // Has to be set before SetCost, which reads it through GetCharacterCost.
  level = l;
  if (panel) panel->SetActive(true);
  SetCost();
}

int TroopManager::GetCharacterCost(CharacterType type) const {
  const int unitLevel = SaveSerial::Instance ? SaveSerial::Instance->GetCharacterLevel(type) : 0;
  return UnitCost(level, unitLevel);
}

void TroopManager::AddTroop(CharacterType type, const std::string& sprite) {
  if (currentTroop >= maxTroop) return;
  currentTroop += kPack;
  const int c = GetCharacterCost(type);
  auto chosen = troopList.find(type);
  if (chosen != troopList.end()) {
    // A type brought back to 0 is still found here, so its hidden line is shown again instead of a
    // second one being cloned.
    chosen->second += kPack;
    if (TroopCard* card = troopCardList[type].get()) card->Change(chosen->second, c);
  } else {
    if (TroopCard* templateLine = troopCard.get())
      troopCardList[type] = templateLine->Instatiate(type, sprite, c);
    else
      engine::Debug::LogError("TroopManager: no template line to show the chosen units in");
    troopList[type] = kPack;
  }
  cost += kPack * c;
  DrawLabels();
}

void TroopManager::RemoveTroop(CharacterType type) {
  if (currentTroop <= 0) return;
  const int c = GetCharacterCost(type);
  auto chosen = troopList.find(type);
  if (chosen == troopList.end() || chosen->second <= 0) return;
  currentTroop -= kPack;
  chosen->second -= kPack;
  if (TroopCard* card = troopCardList[type].get()) card->Change(chosen->second, c);
  cost -= kPack * c;
  DrawLabels();
}

void TroopManager::SetCost() {
  cost = 0;
  for (CharacterType type : kUnitTypes) {
    auto chosen = troopList.find(type);
    if (chosen == troopList.end()) continue;
    const int c = GetCharacterCost(type);
    // An entry at 0 adds nothing to the total, and Change with 0 keeps its line hidden.
    cost += c * chosen->second;
    if (TroopCard* card = troopCardList[type].get()) card->Change(chosen->second, c);
  }
  DrawLabels();
}

void TroopManager::Invade() {
  CoinManager* wallet = CoinManager::Instance;
  if (!wallet) {
    engine::Debug::LogError("TroopManager: no wallet pays the troop");
    return;
  }
  if (!wallet->RemoveCoinandSave(cost)) return;
  if (currentTroop <= 0) return;
  // The troop is handed over before the load, because the selection goes with the map scene.
  InvadeManager::SetTroop(troopList, currentTroop, level);
  if (GameManager* scene = GameManager::instance)
    scene->LoadScene(kInvadeScene);
  else
    engine::Debug::LogError("TroopManager: no scene controller loads the invade battle");
}

void TroopManager::DrawLabels() {
  if (engine::ui::Text* t = costTxt.get()) t->text = std::to_string(cost);
  if (engine::ui::Text* t = countTxt.get()) t->text = fmt::format("{0}/{1}", currentTroop, maxTroop);
}

void TroopManager::Awake() { engine::PublishInstance(Instance, this); }

void TroopManager::Start() { StartCoroutine(Prepare()); }

engine::Routine TroopManager::Prepare() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  troopList.clear();
  troopCardList.clear();
  currentTroop = 0;
  cost = 0;
  // A saved army size of 20 gives a capacity of 25, which is five packs.
  maxTroop = store.GetMaxTroop() + kCapacityBonus;
  DrawLabels();
}
