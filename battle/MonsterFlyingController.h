#pragma once
// The mover of a fighter on the field.
#include "engine/Component.h"

/// Moves a fighter on the field. For now it keeps only the factor that the abilities set on its
/// top speed; steering joins here.
class MonsterFlyingController : public engine::Component {
 public:
  float maxSpeedFactor = 1.0f;  // multiplies the mover's top speed (2 hastened, 0.5 slowed)

  void increseMaxSpeed() { maxSpeedFactor = 2.0f; }
  void decreaseMaxSpeed() { maxSpeedFactor = 0.5f; }
  void setNormalMaxSpeed() { maxSpeedFactor = 1.0f; }
};
