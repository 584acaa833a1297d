#pragma once
// A building upgrade card.
#include "engine/Component.h"

/// A building upgrade card. The behaviour joins with its own feature; the enumeration is its final form.
class UpdateButton : public engine::Component {
 public:
  /// The four building upgrade cards.
  enum class BtnType : int { wall = 0, archer = 1, bank = 2, Army = 3 };
};

