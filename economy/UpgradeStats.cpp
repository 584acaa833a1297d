/*
 * Turns a stat row and a level into the numbers of an upgrade card, writes them to its labels and
 * charges the price. Stats grow linearly with the level. Payment recomputes the cost through At
 * rather than reading it from a label.
 */
#include "economy/UpgradeStats.h"

#include <string>

#include "economy/CoinManager.h"
#include "engine/Log.h"

namespace {

void Write(engine::ui::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

UpgradeStats UpgradeStats::At(const CharacterSave& row, int level) {
  UpgradeStats s;
  s.health = row.initHealth + level * row.addHealth;
  s.addHealth = row.addHealth;
  s.damage = row.initDamage + level * row.addDamage;
  s.addDamage = row.addDamage;
  // The step grows with the square of the level: with initCost 100 and addCost 20, level 0 costs
  // 100, level 1 costs 120 and level 3 costs 100 + 9 * 20 = 280.
  s.cost = row.initCost + level * level * row.addCost;
  return s;
}

bool UpgradeStats::PayNextLevel(const CharacterSave& row, int level, const char* card) {
  if (!CoinManager::Instance) {
    engine::Debug::LogError("{}: no wallet in this scene takes the coins", card);
    return false;
  }
  return CoinManager::Instance->RemoveCoinandSave(At(row, level).cost);
}

void UpgradeStats::Show(engine::ui::Text* healthTxt, engine::ui::Text* addHealthTxt, engine::ui::Text* damageTxt,
                        engine::ui::Text* addDamageTxt, engine::ui::Text* costTxt) const {
  Write(healthTxt, std::to_string(health));
  Write(addHealthTxt, "+" + std::to_string(addHealth));
  Write(damageTxt, std::to_string(damage));
  Write(addDamageTxt, "+" + std::to_string(addDamage));
  Write(costTxt, std::to_string(cost));
}
