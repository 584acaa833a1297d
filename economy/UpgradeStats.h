#pragma once
// What a unit or hero upgrade card shows: health and damage at a level, their gains per level,
// and the coin price of the next level.
#include "core/CharacterSave.h"
#include "engine/ui/Graphic.h"

/// The stats of one fighter's row at one stored level, worked out afresh at every draw.
struct UpgradeStats {
  int health = 0;     // health at the level
  int addHealth = 0;  // health gained per level
  int damage = 0;     // damage at the level
  int addDamage = 0;  // damage gained per level
  int cost = 0;       // coins for the next level

  /// The stats of `row` at `level`.
  static UpgradeStats At(const CharacterSave& row, int level);
  /// Pays the next level's coins from `level` through the scene's wallet: false when the wallet
  /// refuses (and opens its prompt) or the scene has none, which `card` names in the log.
  static bool PayNextLevel(const CharacterSave& row, int level, const char* card);

  /// Writes the five numbers into the labels that are set (the gains as "+{0}").
  void Show(engine::ui::Text* healthTxt, engine::ui::Text* addHealthTxt, engine::ui::Text* damageTxt,
            engine::ui::Text* addDamageTxt, engine::ui::Text* costTxt) const;
};
