#pragma once
// The heroes of a battle and their purchase.
#include "engine/Component.h"

/// The heroes of a battle and their purchase. The behaviour joins with its own feature; the enumeration is its final form.
class HeroManager : public engine::Component {
 public:
  /// The four heroes.
  enum class HeroTypes : int { WhiteGhost = 0, BlueGhost = 1, WhiteReaper = 2, BlueReaper = 3 };
};

