/*
 * Dresses a rig by turning a level into a tier and taking that tier's entry from each part list,
 * with the last entry standing in for higher tiers.
 */
#include "battle/CharacterData.h"

#include <algorithm>

#include "battle/PixelCharacter.h"

namespace {

constexpr int kLevelsPerTier = 5;  // a new dress every five levels

/// The index of `level`'s tier in a list of `size` entries.
std::size_t TierIndex(int level, std::size_t size) {
  // Level 12 is tier 2; in a list of 2 entries it is limited to index 1. The list must not be
  // empty, or `size - 1` wraps around, so both callers check first.
  return std::min(static_cast<std::size_t>(CharacterData::Tier(level)), size - 1);
}

}  // namespace

int CharacterData::Tier(int level) { return std::max(0, level / kLevelsPerTier); }

const CharacterData::Material* CharacterData::GetMaterial(int level, const std::vector<Material>& materials) {
  if (materials.empty()) return nullptr;
  return &materials[TierIndex(level, materials.size())];
}

void CharacterData::SetMaterials(Pelmar::FigureRig::PixelCharacter& rig, int level) const {
  using Rig = Pelmar::FigureRig::PixelCharacter;
  // Pairs each list with the rig method that applies it; a new material part needs a row here.
  const std::pair<const std::vector<Material>*, void (Rig::*)(const Material&)> parts[] = {
      {&cloth, &Rig::ClothMaterial}, {&hat, &Rig::HatMaterial},     {&hair, &Rig::HairMaterial},
      {&pants, &Rig::PantsMaterial}, {&socks, &Rig::SocksMaterial}, {&shoes, &Rig::ShoesMaterial},
      {&back, &Rig::BackMaterial}};
  for (const auto& [materials, apply] : parts)
    if (const Material* m = GetMaterial(level, *materials)) (rig.*apply)(*m);
  if (!weapons.empty()) rig.AddWeapon(weapons[TierIndex(level, weapons.size())], true);
}
