#pragma once
// Effects that clear themselves away.
#include "engine/Component.h"

namespace Pelmar::CreatureRig {

/// Destroys its object `lifeTime` seconds of game time after it is made.
class AutoDestroy : public engine::Component {
 public:
  float lifeTime = 2.0f;  // seconds the object lives

  void Start() override;
};

}  // namespace Pelmar::CreatureRig
