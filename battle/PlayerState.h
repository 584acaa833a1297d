#pragma once
// A fighter's behaviour: targets, distance and strikes.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Health;
namespace Pelmar::CreatureRig {
class MonsterFlyingController;
class ProjectileLauncher;
}
namespace Pelmar::FigureRig {
class PixelCharacter;
}

/// The combat behaviour of every fighter of either side. Each frame it picks a target (the
/// nearest opposite fighter within the field's x limits, else the opposite wall, else its
/// formation slot), steers toward it inside its bounds, keeps its attack band (backing off when
/// too close) and asks its mover to attack when in range; ranged fighters (Archer, Witch) first
/// line up vertically. The blow lands on the attack animation's hit frame (AttackAnimation).
class PlayerState : public engine::Component {
 public:
  enum class State : int { notdead = 0, dead = 1 };

  engine::Handle<Pelmar::CreatureRig::MonsterFlyingController> controllerFlying;  // the mover
  engine::Handle<Pelmar::CreatureRig::ProjectileLauncher> projectileLauncher;  // shoots arrows and bolts
  bool isPlayer = true;                        // fights on the player's side; set with its kind
  std::array<float, 2> offsetlows{0.5f, 3.0f};   // near edge of the attack band: [0] melee, [1] ranged
  std::array<float, 2> offsetHighs{1.0f, 9.0f};  // far edge of the attack band: [0] melee, [1] ranged
  float upperLimitY = 10.0f;                   // highest point it moves to
  float LowerLimitY = -10.0f;                  // lowest point it moves to
  float rightLimitX = 10.0f;                   // rightmost point it moves to and chooses targets at
  float leftLimitX = -10.0f;                   // leftmost point it moves to and chooses targets at
  float attackYlimit = 0.25f;                  // a ranged fighter shoots only within this height gap
  State currentstate = State::notdead;         // alive and deciding, or dead
  engine::Handle<Health> enemy;                // the current target (a fighter or a wall)
  bool isAttck = false;                        // the attack is armed; cleared when its animation ends
  bool isInvade = false;                       // an invade battle, taken at start
  float offsetHigh = 1.0f;                     // this fighter's far band edge, spread at start
  float offsetlow = 0.5f;                      // this fighter's near band edge
  engine::Handle<Pelmar::FigureRig::PixelCharacter> pixelCharacter;  // the rig

  /// Takes the rig and sets the band from the kind (with a random spread of the far edge).
  void init();
  /// Chooses `enemy`: the nearest opposite fighter within the x limits, else the opposite wall.
  void Check();
  /// Steers toward `target`, keeping the band, and asks for the attack when in range.
  void Move(const engine::GameObject& target);
  /// Steers toward a point (the formation slot) and stands there, or as near as the bounds let it,
  /// facing home.
  void Move(engine::Vec2 point);
  /// `dir` without the parts that would lead out of the bounds.
  engine::Vec2 CheckBond(engine::Vec2 dir) const;
  /// Arms the attack and hands the wish and its point to the mover.
  void Attack(bool inputAttack, engine::Vec2 attackPos);
  /// The hit frame: a melee blow on a target still within reach, or a shot.
  void AttackAnimation();
  /// The attack animation ended.
  void AttackEnd() { isAttck = false; }
  /// The fighter died: it stops for good and frees its slot.
  void ChangeState();
  bool IsAttacking() const { return isAttck; }
  bool GetIsPlayer() const { return isPlayer; }
  /// Archers and witches fight at range.
  bool IsRanged() const;

  void Start() override;
  void Update() override;
  /// A fighter that goes frees its formation slot.
  void OnDestroy() override;

 private:
  /// The direction of travel along `way` within the bounds, or none when the bounds leave a sliver.
  engine::Vec2 Wish(engine::Vec2 way) const;
  void SetMove(engine::Vec2 dir);
};
