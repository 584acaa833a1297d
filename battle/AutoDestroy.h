#pragma once
// Effects that clear themselves away.
#include "engine/Component.h"

namespace Pelmar::CreatureRig {

/// Ends its object `lifeTime` seconds of game time after its first frame: an object taken from
/// its template's kept ones is given back to be taken again, any other is destroyed.
class AutoDestroy : public engine::Component {
 public:
  float lifeTime = 2.0f;  // seconds the object lives

  void Update() override;
  void OnReuse() override { counting_ = false; }

 private:
  bool counting_ = false;  // endsAt_ is set
  double endsAt_ = 0.0;    // game time at which the object ends
};

}  // namespace Pelmar::CreatureRig
