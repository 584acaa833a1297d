#pragma once
// The game speed chosen on the battle screen.
#include "engine/Component.h"

/// The game speed switch of the battle screen; its button joins here.
class SpeedManager : public engine::Component {
 public:
  static inline int speed = 1;  // the game speed, 1 or 2: the time scale outside pauses
};
