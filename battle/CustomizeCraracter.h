#pragma once
// The root of every fighter: its kind, level, look, health and damage.
#include "battle/CharacterData.h"
#include "battle/PixelCharacter.h"
#include "battle/HeroManager.h"
#include "engine/Component.h"

class Health;

/// The root component of every fighter. Right after the fighter is made it is given a kind, a
/// level and a side, and turns them into the rig's body and look, the maximum health and the
/// damage from the stat tables. Heroes take the parallel path of the hero tables.
class CustomizeCraracter : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;
  using HeroTypes = HeroManager::HeroTypes;

  CharacterData Sword;    // the sword fighter's dress by tier
  CharacterData Archer;   // the archer's dress by tier
  CharacterData Spear;    // the spear fighter's dress by tier
  CharacterData Witch;    // the witch's dress by tier
  CharacterData Gaint;    // kept for the giant; its look does not change with its level
  engine::Handle<Pelmar::FigureRig::PixelCharacter> PixelCharacter;  // the fighter's rig
  engine::Handle<Health> health;  // the fighter's hit points
  bool archer = false;            // a wall archer's figure: its health is left alone

  /// A unit or monster: the rig takes the kind and side (an enemy outside a networked battle
  /// wears a random monster look), the dress of level − 1's tier, then health and damage of `level`.
  void SetCharacterType(CharacterType characterType, int level, bool isEnemy);
  /// A hero: the hero's body, the dress of the rig's kind at level − 1, then the hero's health
  /// and damage of `level`.
  void SetCharacterType(HeroTypes characterType, int level);
  /// Dresses a human kind (sword, archer, spear, witch) in the tier of `level` (counted from 0);
  /// other kinds keep their look.
  void ChangeCharacterLevel(CharacterType characterType, int level);
  /// Maximum health (full health now, unless `archer`) and damage of the kind at `level`.
  void setHealthAndDamage(CharacterType characterType, int level);
  /// As above, from the hero tables.
  void setHealthAndDamage(HeroTypes characterType, int level);

  Health* GetHealth() const { return health.get(); }
  Pelmar::FigureRig::PixelCharacter* GetPixelCharacter() const { return PixelCharacter.get(); }

  /// Finds the rig and the health on the fighter when the template left them unset, and hands
  /// itself to the health.
  void Awake() override;

 private:
  void ApplyStats(int initHealth, int addHealth, int initDamage, int addDamage, int level);
};
