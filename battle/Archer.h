#pragma once
// One archer figure standing on a wall.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CustomizeCraracter;
class Health;
namespace Pelmar::CreatureRig {
class MonsterFlyingController;
class ProjectileLauncher;
}  // namespace Pelmar::CreatureRig
namespace Pelmar::FigureRig {
class PixelCharacter;
}

/// The behaviour of one archer on a wall. Every five seconds of game time it looks for the
/// nearest fighter of the other side and, when that one is within range, tells its mover to
/// shoot; the mover then starts one shot animation after another, and each shot's release sends
/// an arrow of 5 damage at the target chosen at the last look. An archer is never listed as a
/// fighter of its side, so no one targets it, and its health is left alone.
class Archer : public engine::Component {
 public:
  /// Arrows of wall archers deal this much, whatever the archer's level.
  static constexpr int kArrowDamage = 5;
  /// Seconds of game time between two looks for a target.
  static constexpr float kCheckSeconds = 5.0f;

  engine::Handle<Pelmar::CreatureRig::MonsterFlyingController> controllerFlying;  // the mover
  engine::Handle<Pelmar::CreatureRig::ProjectileLauncher> projectileLauncher;      // shoots the arrows
  engine::Handle<CustomizeCraracter> character;  // sets the figure's kind, level and look
  float offsetHigh = 7.0f;                       // shooting range, world units
  bool isPlayer = true;                          // stands on the player's side
  engine::RoutineHandle co;                      // the check routine, once started
  engine::Handle<Health> enemy;                  // the current target, or none
  engine::Handle<Pelmar::FigureRig::PixelCharacter> pixelCharacter;  // the rig, found at start
  bool isAttck = false;                          // the last look found a target in range
  bool isStartAttack = false;                    // a shot started and its animation has not ended

  /// The figure becomes an archer of level `i` on its side: its look by level and its damage.
  void SetLevel(int i);
  /// Clears the started shot and starts the check routine unless one runs already.
  void ActivateCheck();
  /// Picks the nearest enemy and shoots at it while it was within range at this look.
  void Check();
  /// Hands the wish to shoot and the point aimed at to the mover.
  void Attack(bool inputAttack, engine::Vec2 position);
  /// The release of a shot: the attack sound and an arrow at the target, while it exists.
  void AttackAnimation();
  /// The shot's animation ended: the next one may start. Whether the target is in range stays
  /// what the last look found, so that the mover queues no shot while one is under way.
  void AttackEnd() { isStartAttack = false; }
  bool IsAttacking() const { return isAttck; }
  bool IsStartAttack() const { return isStartAttack; }
  void SetIsStartAttack() { isStartAttack = true; }

  void Awake() override;
  void Start() override;

 private:
  /// Waits for the fighter registry, then looks for a target every kCheckSeconds.
  engine::Routine CheckLoop();
  void FindParts();
};
