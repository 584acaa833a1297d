#pragma once
// An arrow or a magic bolt in flight.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Template.h"

class Health;

namespace Pelmar::CreatureRig {

/// Flies toward its target and tests each frame whether its tip has reached the target's marker
/// window (a narrow band for walls, a body-high window for fighters); on a hit it deals its
/// damage, leaves its explosion and goes. Unspent after `lifeTime` seconds it goes harmlessly.
/// A projectile that goes is given back to its template to be shot again.
class Projectile : public engine::Component {
 public:
  float lifeTime = 2.5f;                            // seconds until an unspent projectile goes
  engine::ObjectTemplate explosionTemplate;         // made where the projectile ends
  engine::Handle<Health> enemy;                     // the target
  engine::Handle<engine::GameObject> pointTransform;  // the tip
  bool isArrow = true;                              // an arrow; a magic bolt when false
  int damage = 0;                                   // dealt on a hit
  float lifeTimer = 0.0f;                           // seconds flown

  void SetDamage(int d) { damage = d; }
  /// True when the tip at `q` (the projectile's centre at `p`) is inside the window of a target
  /// whose marker is at `b`.
  static bool Hits(bool arrow, bool wall, engine::Vec2 p, engine::Vec2 q, engine::Vec2 b);

  void Update() override;
  void OnReuse() override;

 private:
  void End();
};

}  // namespace Pelmar::CreatureRig
