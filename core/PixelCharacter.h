#pragma once
// The rig of every fighter: animation, look, weapon, damage and speed.
#include "engine/Component.h"
namespace Pelmar::FigureRig {
/// The rig of every fighter: animation, look, weapon, damage and speed. The behaviour joins with its own feature; the enumeration is its final form.
class PixelCharacter : public engine::Component {
 public:
  /// The ten kinds of fighter: the player's five unit types, then the five monster kinds.
  enum class CharacterType : int { Sword = 0, Archer = 1, Spear = 2, Witch = 3, Gaint = 4, Slime = 5, Mimic = 6, Spider = 7, Bat = 8, Zombie = 9 };
};
}  // namespace Pelmar::FigureRig
