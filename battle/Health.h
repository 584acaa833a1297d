#pragma once
// The hit points of a fighter or a wall.
#include "engine/Component.h"

class CustomizeCraracter;

/// The hit points of a fighter (unit, monster, hero) or of a wall, always within 0 and the
/// maximum.
class Health : public engine::Component {
 public:
  engine::Handle<CustomizeCraracter> customizeCraracter;  // the fighter's root; set by it
  float healthamount = 10.0f;                             // current hit points, within [0, MaxHealthAmount]
  bool isDead = false;                                    // death has been handled
  float MaxHealthAmount = 10.0f;                          // maximum hit points

  /// Full health, alive again.
  void init();
  /// Sets the maximum, then full health (a fallen wall comes back this way).
  void ChangeMaxHealth(float a);
  float GetHealthAmount() const { return healthamount; }
  void SetCustermizeChr(CustomizeCraracter* ch) { customizeCraracter = ch; }

  void Start() override { init(); }
};
