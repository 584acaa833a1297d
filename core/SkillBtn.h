#pragma once
// A skill's upgrade button.
#include "engine/Component.h"

/// A skill's upgrade button. The behaviour joins with its own feature; the enumeration is its final form.
class SkillBtn : public engine::Component {
 public:
  /// The seven skills; each level is worth 4 thousandths of what it raises.
  enum class Skilltype : int { DamageInc = 0, ExPerKill = 1, GoldPerKill = 2, GoldPerColony = 3, MPSpeed = 4, MPStorage = 5, UnitCoolDown = 6 };
};

