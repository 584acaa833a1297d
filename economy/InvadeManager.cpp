/*
 * Keeps the invading troop in static state that SetTroop fills and the battle draws down. Awake
 * publishes the scene's component and installs two callbacks that read the statics when called, so
 * the battle sees their current values.
 */
#include "economy/InvadeManager.h"

#include <spdlog/fmt/fmt.h>

#include "battle/GameManager.h"
#include "battle/SpawnManager.h"
#include "engine/SceneInstance.h"

namespace {

constexpr int kPack = 5;  // units are deployed in packs of five

}  // namespace

void InvadeManager::SetTroop(const std::map<CharacterType, int>& map, int count, int l) {
  troopList = map;
  TroopCount = count;
  curTroopCount = 0;
  level = l;
}

int InvadeManager::GetTroopCount(CharacterType type) {
  auto left = troopList.find(type);
  return left == troopList.end() ? 0 : left->second;
}

// With 10 units left, a call leaves 5 and counts 5 more as deployed. An absent or used-up type
// changes nothing.
void InvadeManager::RemoveTroop(CharacterType type) {
  auto left = troopList.find(type);
  if (left == troopList.end() || left->second <= 0) return;
  left->second -= kPack;
  curTroopCount += kPack;
  UpdateGUI();
}

void InvadeManager::UpdateGUI() {
  if (engine::ui::Text* t = countTxt.get()) t->text = fmt::format("{0}/{1}", curTroopCount, TroopCount);
}

void InvadeManager::Awake() {
  engine::PublishInstance(Instance, this);
  GameManager::links().invadeLevel = [] { return level; };
  SpawnManager::links().troopCount = [] { return TroopCount; };
}
