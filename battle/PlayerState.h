#pragma once
// A fighter's behaviour: targets, distance and strikes.
#include "engine/Component.h"

/// A fighter's behaviour. For now it keeps only the hit hook that the attack animation calls;
/// choosing targets and striking join here.
class PlayerState : public engine::Component {
 public:
  int attackAnimations = 0;  // attack frames heard so far

  /// The hit hook: called on the attack frame of the fighter's animation.
  void AttackAnimation() { ++attackAnimations; }
};
