#pragma once
// The mover of a fighter on the field.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Archer;
namespace engine {
class Rigidbody2D;
}
namespace Pelmar::CreatureRig {

class PixelMonster;

/// Turns the wishes of a fighter's behaviour (a direction of travel, an attack and the point it
/// attacks) into the velocity of its physics body, its facing, its drawing depth (lower on the
/// field is nearer) and its body's attack triggers. It acts only while a battle runs, or at once
/// in an invade battle; otherwise the fighter stands. A wall archer's mover fires one shot
/// animation per shot cycle of its archer instead of an attack every frame.
class MonsterFlyingController : public engine::Component {
 public:
  float speedMax = 2.0f;                    // current top speed, units per second
  float acc = 8.0f;                         // acceleration toward the wished velocity
  float brakeAcc = 8.0f;                    // deceleration when stopping or above top speed
  float movingBlendTransitionSpeed = 2.0f;  // per second: how fast the body's blend values follow
  bool initFaceSideRight = true;            // the side faced when standing near the goal
  engine::Vec2 attackPos{};                 // the point the fighter attacks
  engine::Vec2 curVel{};                    // velocity computed this frame
  float initMaxSpeed = 2.0f;                // the unbuffed top speed, taken when created
  bool inputAttack = false;                 // the fighter wants to attack
  engine::Vec2 inputMove{};                 // wished direction (unit length, or zero)
  bool isMoving = false;                    // accelerating toward a wish
  engine::Handle<PixelMonster> pm;          // the rig
  engine::Handle<engine::Rigidbody2D> rb2d;             // receives the velocity
  bool isArcher = false;                    // moves a wall archer
  engine::Handle<Archer> archer;            // the wall archer that owns this mover

  void setInputMove(engine::Vec2 move) { inputMove = move; }
  /// Stores the attack wish and its point; called every frame by the behaviour.
  void setInputAttack(bool attack, engine::Vec2 pos) {
    inputAttack = attack;
    attackPos = pos;
  }
  /// Makes this the mover of wall archer `a`.
  void setArcher(Archer* a);
  void increseMaxSpeed() { speedMax = 2.0f * initMaxSpeed; }
  void decreaseMaxSpeed() { speedMax = 0.5f * initMaxSpeed; }
  void setNormalMaxSpeed() { speedMax = initMaxSpeed; }

  /// The drawing depth of a fighter standing at height `y`.
  static float DepthAt(float y) { return 10.0f * y - 30.0f; }

  void Awake() override;
  void Update() override;

 private:
  void FindParts();
  void Steer(PixelMonster* body);
  void Strike(PixelMonster* body);

  bool partsFound_ = false;  // the parts were looked for in a frame that moved the fighter
};

}  // namespace Pelmar::CreatureRig
