#pragma once
// The animated body of a fighter: its animator's parameters, facing and death effect.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Template.h"

namespace Pelmar::CreatureRig {

/// The animated body of a fighter. Every write goes to the body's current animator, whose
/// controller provides "Attack", "AttackEnd", "InjuredFront", "IsDead", "MovingBlend",
/// "SpeedVertical" and "AttackAction".
class PixelMonster : public engine::Component {
 public:
  engine::ObjectTemplate dieFxTemplate;         // made on the death animation's effect event
  engine::Handle<engine::Animator> animator;    // the body's current animator
  engine::Handle<engine::GameObject> fx;        // optional effect, visible while alive
  int facing = 1;                               // 1 faces right, -1 left
  bool isDead = false;                          // dead flag
  float movingBlend = 0.0f;                     // last value sent to "MovingBlend"
  float speedVertical = 0.0f;                   // last value sent to "SpeedVertical"

  bool IsDead() const { return isDead; }
  /// Stores the flag, sets "IsDead" and shows `fx` while alive, hides it when dead.
  void IsDead(bool dead);
  float MovingBlend() const { return movingBlend; }
  /// Stores and sends the value, only while the animator runs (otherwise the write is dropped).
  void MovingBlend(float value);
  float SpeedVertical() const { return speedVertical; }
  /// As MovingBlend, for "SpeedVertical".
  void SpeedVertical(float value);
  int Facing() const { return facing; }
  /// 0 is ignored; otherwise stores the facing and mirrors the animator's object to it (its
  /// horizontal scale takes the facing's sign, its size stays).
  void Facing(int value);

  /// Triggers "Attack".
  void Attack();
  /// Triggers "AttackEnd".
  void AttackEnd();
  /// Triggers "InjuredFront" (a hit that does not kill).
  void InjuredFront();
  /// Makes the death effect at the fighter's place, under the fighter's parent, when one is set.
  void OnDieFx();

 protected:
  /// The animator when it is running now, else nullptr.
  engine::Animator* RunningAnimator() const;
};

}  // namespace Pelmar::CreatureRig
