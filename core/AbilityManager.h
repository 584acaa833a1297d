#pragma once
// The timed abilities of a battle.
#include "engine/Component.h"

/// The timed abilities of a battle. The behaviour joins with its own feature; the enumeration is its final form.
class AbilityManager : public engine::Component {
 public:
  /// The six abilities: heal is instant, the others last 20 seconds.
  enum class AbilityType : int { heal = 0, speedUnits = 1, speedMP = 2, decreseZombie = 3, damageIncrease = 4, zombieDamageDecrease = 5 };
};

