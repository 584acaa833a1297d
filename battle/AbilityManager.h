#pragma once
// The timed abilities of a battle.
#include "core/AbilityKind.h"
#include "engine/Component.h"

/// The timed abilities of a battle. The behaviour joins with its own feature; the enumeration is its final form.
class AbilityManager : public engine::Component {
 public:
  /// The six abilities: heal is instant, the others last 20 seconds.
  using AbilityType = AbilityKind;
};

