/*
 * Picks a random look from the list that belongs to a fighter's kind.
 */
#include "battle/CharacterManager.h"

#include "engine/Random.h"

const HeroData* CharacterManager::GetHeroData(CharacterType types) const {
  // Any kind without a case below falls back to this list.
  const std::vector<HeroData>* looks = &Sword;
  switch (types) {
    case CharacterType::Archer: looks = &Archer; break;
    case CharacterType::Spear: looks = &Spear; break;
    case CharacterType::Witch: looks = &Witch; break;
    case CharacterType::Gaint: looks = &Gaint; break;
    case CharacterType::Slime: looks = &Slime; break;
    case CharacterType::Mimic: looks = &Mimic; break;
    case CharacterType::Spider: looks = &Spider; break;
    case CharacterType::Bat: looks = &Bat; break;
    default: break;
  }
  if (looks->empty()) return nullptr;
  // Each call draws anew, so a caller wanting a stable look must keep the result. The pointer
  // leads into the list and is invalid once that list reallocates.
  return &(*looks)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(looks->size())))];
}
