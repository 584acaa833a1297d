/*
 * Turns a kind, a level and a side into a fighter's look and numbers. The rig changes its body
 * first, the dress then follows the kind the rig reports, and health and damage come last from the
 * stat row of the requested kind or hero. Without a rig the look and damage are skipped, without a
 * Health the hit points, and the rest is still applied.
 */
#include "battle/CustomizeCraracter.h"

#include "battle/Health.h"
#include "battle/PlayerState.h"
#include "core/SaveSerial.h"

void CustomizeCraracter::Awake() {
  if (!PixelCharacter) PixelCharacter = GetComponent<Pelmar::FigureRig::PixelCharacter>();
  if (!health) health = GetComponent<Health>();
  if (Health* h = health.get()) h->SetCustermizeChr(this);
}

void CustomizeCraracter::SetCharacterType(CharacterType characterType, int level, bool isEnemy) {
  if (Pelmar::FigureRig::PixelCharacter* rig = PixelCharacter.get()) {
    rig->ChangeCharacterType(characterType, isEnemy);
    if (PlayerState* state = rig->playerState.get()) state->isPlayer = !isEnemy;
    // Dress tiers count from 0, hence level - 1; the stats below take the level unchanged.
    ChangeCharacterLevel(rig->GetCharacterType(), level - 1);
  }
  setHealthAndDamage(characterType, level);
}

void CustomizeCraracter::SetCharacterType(HeroTypes characterType, int level) {
  if (Pelmar::FigureRig::PixelCharacter* rig = PixelCharacter.get()) {
    rig->ChangeCharacterType(characterType);
    // A HeroTypes value selects no dress, so the kind is read from the rig, which must have
    // changed its body by now.
    ChangeCharacterLevel(rig->GetCharacterType(), level - 1);
  }
  setHealthAndDamage(characterType, level);
}

void CustomizeCraracter::ChangeCharacterLevel(CharacterType characterType, int level) {
  Pelmar::FigureRig::PixelCharacter* rig = PixelCharacter.get();
  if (!rig) return;
  switch (characterType) {
    case CharacterType::Sword: Sword.SetMaterials(*rig, level); break;
    case CharacterType::Archer: Archer.SetMaterials(*rig, level); break;
    case CharacterType::Spear: Spear.SetMaterials(*rig, level); break;
    case CharacterType::Witch: Witch.SetMaterials(*rig, level); break;
    default: break;
  }
}

void CustomizeCraracter::setHealthAndDamage(CharacterType characterType, int level) {
  const CharacterSave& row = SaveSerial::GetCharacterData(characterType);
  ApplyStats(row.initHealth, row.addHealth, row.initDamage, row.addDamage, level);
}

void CustomizeCraracter::setHealthAndDamage(HeroTypes characterType, int level) {
  const CharacterSave& row = SaveSerial::GetHeroData(characterType);
  ApplyStats(row.initHealth, row.addHealth, row.initDamage, row.addDamage, level);
}

void CustomizeCraracter::ApplyStats(int initHealth, int addHealth, int initDamage, int addDamage, int level) {
  if (Health* h = health.get(); h && !archer) {
    // With initHealth 100 and addHealth 20, level 3 gives 160 and level 0 the plain 100. The
    // maximum has to be set before init(), which fills the health up to it.
    h->MaxHealthAmount = static_cast<float>(initHealth + level * addHealth);
    h->init();
  }
  // Outside the archer test: a wall archer's figure keeps its health but still gets its damage.
  if (Pelmar::FigureRig::PixelCharacter* rig = PixelCharacter.get()) rig->SetDamage(initDamage + level * addDamage);
}
