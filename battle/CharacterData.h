#pragma once
// The dress of one human kind of fighter, by look tier.
#include <vector>

#include "battle/Material.h"
#include "engine/Template.h"

namespace Pelmar::FigureRig {
class PixelCharacter;
}

/// The part materials and weapons of one human kind. Entry t of every list belongs to look tier
/// t; a fighter of level l (counted from 0) wears tier l / 5, and a level past the last tier keeps
/// the last entry.
class CharacterData {
 public:
  using Material = Pelmar::FigureRig::Material;

  std::vector<Material> hat;                   // hats, by tier
  std::vector<Material> hair;                  // hair, by tier
  std::vector<Material> cloth;                 // clothes, by tier
  std::vector<Material> pants;                 // pants and skirts, by tier
  std::vector<Material> socks;                 // socks, by tier
  std::vector<Material> shoes;                 // shoes, by tier
  std::vector<Material> back;                  // capes and quivers, by tier
  std::vector<engine::ObjectTemplate> weapons;  // held weapons, by tier

  /// The look tier of a level counted from 0: five levels a tier, never below 0.
  static int Tier(int level);
  /// Dresses the rig in the tier of `level` (counted from 0) and replaces its weapon. An empty list
  /// leaves its part as it was.
  void SetMaterials(Pelmar::FigureRig::PixelCharacter& pixelCharacter, int level) const;
  /// The entry of `materials` for the tier of `level`, limited to the list; nullptr for an empty list.
  static const Material* GetMaterial(int level, const std::vector<Material>& materials);
};
