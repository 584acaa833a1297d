#pragma once
// A fighter's behaviour: targets, distance and strikes.
#include "engine/Component.h"

/// A fighter's behaviour. For now it keeps only the hit hook that the attack animation calls;
/// choosing targets and striking join here.
class PlayerState : public engine::Component {
 public:
  int attackAnimations = 0;  // attack frames heard so far
  bool isPlayer = true;      // the fighter fights on the player's side; set with its kind
  bool stopped = false;      // the fighter has stopped for good (it died)

  /// The hit hook: called on the attack frame of the fighter's animation.
  void AttackAnimation() { ++attackAnimations; }
  /// The fighter stops: it no longer moves or strikes.
  void ChangeState() { stopped = true; }
};
