#pragma once
// A swapped-in body: a monster look or a hero.
#include "engine/Template.h"

namespace Pelmar::FigureRig {
class PixelCharacter;
}

/// A body asset: the template of an animated body whose root carries an AnimationEventReceiver.
class HeroData {
 public:
  engine::ObjectTemplate animator;  // the body template

  /// Replaces the rig's body [1] with a new copy of the template and links its attack frame to
  /// the rig's behaviour and its death strip to the rig's death effect.
  void SetAnimator(Pelmar::FigureRig::PixelCharacter& pixelCharacter) const;
};
