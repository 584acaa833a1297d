#pragma once
// One row of the unit, monster and hero stat tables.

/// Health, damage and upgrade price at level 0 (`init...`) and the step of each per level
/// (`add...`); the readers apply their own level formulas.
struct CharacterSave {
  CharacterSave(int initHealth_, int addHealth_, int initDamage_, int addDamage_, int initCost_, int addCost_)
      : addCost(addCost_), addDamage(addDamage_), addHealth(addHealth_), initCost(initCost_), initDamage(initDamage_),
        initHealth(initHealth_) {}
  int addCost;     // upgrade price step per level
  int addDamage;   // damage step per level
  int addHealth;   // health step per level
  int initCost;    // first upgrade price
  int initDamage;  // damage at the start
  int initHealth;  // health at the start
};
