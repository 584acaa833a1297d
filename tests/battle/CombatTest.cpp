// Fighters in the wave battle: choosing targets, walking into their attack band, striking on the
// attack frame, shooting arrows and bolts that hit, heading for the walls, and standing still
// while no battle runs.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/Projectile.h"
#include "battle/SpawnFixture.h"
#include "engine/Rigidbody2D.h"

namespace {

using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::CreatureRig::Projectile;

// Places fighters at chosen points, steps the world and reads their target, velocity, animation
// state and lost health to see how they fight. Fighters come from the registry and are moved
// before the next step, so their first decision is made from the test's layout. Where only one
// side should act, the other has its behaviour switched off and serves as a passive target. Most
// tests start a running wave; BuildScene serves those that need a battle whose start button was
// not pressed.
class CombatTest : public wgtest::SpawnTest {
 protected:
  static PlayerState& State(CustomizeCraracter& c) { return *c.GetPixelCharacter()->playerState; }
  static engine::Vec2 At(const CustomizeCraracter& c) { return c.transform().position().xy(); }
  // Writes the transform directly instead of walking the fighter there, and puts it at depth 0.
  static void Place(CustomizeCraracter& c, engine::Vec2 p) { c.transform().SetPosition({p.x, p.y, 0}); }
  static engine::Vec2 Velocity(CustomizeCraracter& c) { return c.GetComponent<engine::Rigidbody2D>()->velocity(); }
  // Damage taken so far, measured from the maximum, so an untouched fighter reads 0.
  static float Lost(CustomizeCraracter& c) { return c.GetHealth()->MaxHealthAmount - c.GetHealth()->GetHealthAmount(); }
  /// A zombie that waits at `at` (its behaviour is off).
  CustomizeCraracter& WaitingMonster(engine::Vec2 at) {
    CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
    // Only the behaviour is disabled: the zombie no longer acts by itself, yet the other side can
    // still target it and hurt it.
    monster.GetPixelCharacter()->playerState->SetEnabled(false);
    Place(monster, at);
    return monster;
  }
  /// The battle scene before its start button is pressed (an invade battle when `invade`).
  void BuildScene(bool invade) {
    StartBattleScene([invade](engine::World& w) {
      // The flag is set while the scene is being built, before StartBattleScene takes its first
      // step.
      scenes::BuildBattleController(w)->isInvade = invade;
      scenes::BuildSpawning(w);
    });
  }
  /// A wall of `health` hit points at `at`.
  Health& MakeWall(engine::Vec2 at, float health) {
    // Joins the world that is already running. The player side attacks it only once the caller has
    // stored it as the registry's otherwall.
    engine::GameObject* o = h->world().CreateObject("TestWall");
    o->transform().SetPosition({at.x, at.y, 0});
    auto* wall = o->AddComponent<Health>();
    wall->isWall = true;
    wall->MaxHealthAmount = health;
    return *wall;
  }
};

TEST_F(CombatTest, AMeleeFighterWalksToTheNearestEnemyStopsInItsBandAndHitsOnTheAttackFrame) {
  StartSpawning(1, 100);
  CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
  CustomizeCraracter& near = *Registry().Spawn(Kind::Zombie, true, 1);
  CustomizeCraracter& far = *Registry().Spawn(Kind::Zombie, true, 1);
  Place(unit, {-5, -3});
  // About 6.0 away from the unit, against about 11.0 for the far one, so the nearest target is not
  // in doubt.
  Place(near, {1, -3.5f});
  Place(far, {6, -2});
  // The monsters wait where they are.
  near.GetPixelCharacter()->playerState->SetEnabled(false);
  far.GetPixelCharacter()->playerState->SetEnabled(false);
  const int damage = unit.GetPixelCharacter()->GetDamageWithSkill();

  h->Step(30);
  EXPECT_EQ(State(unit).enemy.get(), near.GetHealth());
  EXPECT_GT(Velocity(unit).x, 0.5f) << "it walks toward its target";
  EXPECT_EQ(Lost(near), 0.0f);

  // The wait ends at the first loss of health, so exactly one blow's damage must be missing, and
  // the distance is read at the moment of the hit.
  ASSERT_TRUE(h->StepUntil([&] { return Lost(near) > 0; }, 900));
  EXPECT_EQ(Lost(near), static_cast<float>(damage));
  EXPECT_EQ(unit.GetPixelCharacter()->animator->currentStateName(), "Attack") << "the blow lands on the attack frame";
  const float d = engine::Vec2::Distance(At(unit), At(near));
  EXPECT_GE(d, State(unit).offsetlow);
  EXPECT_LE(d, State(unit).offsetHigh);
  EXPECT_EQ(Lost(far), 0.0f);

  // In its band it stands and keeps striking.
  const engine::Vec2 stood = At(unit);
  h->StepSeconds(2);
  EXPECT_LT(engine::Vec2::Distance(At(unit), stood), 0.05f);
  EXPECT_LT(Velocity(unit).Magnitude(), 1e-3f);
  EXPECT_GT(Lost(near), static_cast<float>(damage));
  // The loss must be whole blows: with a damage of 10, losing 30 passes and losing 25 fails.
  EXPECT_EQ(std::fmod(Lost(near), static_cast<float>(damage)), 0.0f);
}

TEST_F(CombatTest, AMeleeFighterTooCloseWishesAwayWhileStriking) {
  StartSpawning(1, 100);
  CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
  CustomizeCraracter& monster = WaitingMonster({0, -3});
  // Only 0.2 to the left of the monster, so moving away means a negative x.
  Place(unit, {-0.2f, -3});
  h->Step(20);
  const MonsterFlyingController& mover = *unit.GetPixelCharacter()->monsterFlyingController;
  EXPECT_LT(mover.inputMove.x, -0.9f) << "it wishes away from a target inside its near edge";
  EXPECT_TRUE(mover.inputAttack) << "while it keeps striking";
  EXPECT_GT(Lost(monster), 0.0f);
}

TEST_F(CombatTest, ARangedFighterLinesUpShootsAndItsProjectileHitsForItsDamage) {
  for (Kind kind : {Kind::Archer, Kind::Witch}) {
    SCOPED_TRACE(static_cast<int>(kind));
    StartSpawning(1, 100);
    CustomizeCraracter& unit = *Registry().Spawn(kind, false, 1);
    CustomizeCraracter& monster = WaitingMonster({0, -2.5f});
    // Starts 1.3 below the monster, so it has to close the height gap to less than attackYlimit
    // before it may shoot.
    Place(unit, {-6, -3.8f});
    const int damage = unit.GetPixelCharacter()->GetDamageWithSkill();

    // Stops as soon as a projectile exists, while the monster must still be unhurt; the next wait
    // covers the flight.
    ASSERT_TRUE(h->StepUntil([&] { return !h->world().FindObjectsOfType<Projectile>().empty(); }, 900));
    EXPECT_LT(std::fabs(At(unit).y - At(monster).y), State(unit).attackYlimit) << "it lines up before shooting";
    EXPECT_EQ(Lost(monster), 0.0f) << "the projectile decides the hit";
    ASSERT_TRUE(h->StepUntil([&] { return Lost(monster) > 0; }, 200));
    EXPECT_EQ(Lost(monster), static_cast<float>(damage));
  }
}

TEST_F(CombatTest, WithoutAnEnemyFightersHeadForTheOppositeWallOrWaitInTheirSlot) {
  struct Case {
    const char* name;
    bool enemySide;
    bool enemyWall;   // the scene has a wall for the player side to attack
    float heading;    // sign of the x velocity on the way
  };
  const Case cases[] = {{"unit to the enemy wall", false, true, 1},
                        {"monster to the player's wall", true, false, -1},
                        {"unit without an enemy wall to its slot", false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSpawning(1, 100);
    if (c.enemyWall) Registry().otherwall = &MakeWall({8, -2.5f}, 1000);
    // Null in the row without an enemy wall. The fighter's target must then be null too, and the
    // branch below checks its slot instead of a hit.
    Health* goal = c.enemySide ? Registry().GetWall() : Registry().GetOtherWall();
    CustomizeCraracter& fighter = *Registry().Spawn(Kind::Sword, c.enemySide, 1);
    Place(fighter, {c.enemySide ? 4.0f : -8.0f, -3});
    const int damage = fighter.GetPixelCharacter()->GetDamage();
    h->Step(30);
    EXPECT_EQ(State(fighter).enemy.get(), goal);
    // Multiplying by the heading lets one check serve both directions: a velocity of -0.8 with
    // heading -1 gives 0.8 and passes.
    EXPECT_GT(Velocity(fighter).x * c.heading, 0.5f);
    if (goal) {
      const float before = goal->GetHealthAmount();
      ASSERT_TRUE(h->StepUntil([&] { return goal->GetHealthAmount() < before; }, 1200));
      EXPECT_GE(before - goal->GetHealthAmount(), static_cast<float>(damage));
    } else {
      const engine::Vec2 slot = Registry().GetPose(State(fighter));
      h->StepSeconds(6);
      // Arriving means coming within offsetlow of the slot, not standing exactly on it.
      EXPECT_LT(engine::Vec2::Distance(At(fighter), slot), State(fighter).offsetlow);
      EXPECT_LT(Velocity(fighter).Magnitude(), 1e-3f);
      EXPECT_EQ(fighter.GetPixelCharacter()->Facing(), 1) << "it waits facing home";
    }
  }
}

TEST_F(CombatTest, AnEnemyBeyondTheFieldIsNotChosenAndTheWallIsTargetedInstead) {
  StartSpawning(1, 100);
  Registry().otherwall = &MakeWall({8, -2.5f}, 1000);
  CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
  const PlayerState& state = State(unit);
  // Placed relative to the unit's own limit, so the test holds whatever its value: with a limit of
  // 6, a monster at 6.5 is passed over and one at 5.5 is chosen.
  CustomizeCraracter& monster = WaitingMonster({state.rightLimitX + 0.5f, -3});
  h->Step();
  EXPECT_EQ(state.enemy.get(), Registry().GetOtherWall());
  // The unit already has the wall as its target, so this also shows that it switches within one
  // step once an enemy comes inside the field.
  Place(monster, {state.rightLimitX - 0.5f, -3});
  h->Step();
  EXPECT_EQ(state.enemy.get(), monster.GetHealth());
}

TEST_F(CombatTest, AMeleeBlowWhoseTargetSteppedOutOfReachDealsNothing) {
  StartSpawning(1, 100);
  CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
  CustomizeCraracter& monster = WaitingMonster({0.6f, -3});
  Place(unit, {0, -3});
  h->Step(2);  // the attack starts
  ASSERT_TRUE(unit.GetPixelCharacter()->animator->IsInState("Attack"));
  // The gap grows from 0.6 to 0.6 plus offsetHigh, beyond the far edge of the band, after the
  // swing has begun but before its hit frame.
  Place(monster, {0.6f + State(unit).offsetHigh, -3});
  unit.GetPixelCharacter()->playerState->SetEnabled(false);  // it keeps its target and its swing
  h->StepSeconds(0.4);  // past the hit frame
  EXPECT_EQ(Lost(monster), 0.0f);
}

TEST_F(CombatTest, FightersStandBeforeTheBattleStartsAndAfterItEnds) {
  for (bool afterEnd : {false, true}) {
    SCOPED_TRACE(afterEnd ? "after the end" : "before the start");
    if (afterEnd) {
      StartSpawning(1, 100);
      // The fighters are spawned only after this end, so they never act in a running battle.
      GameManager::instance->LoseBattle();
      h->Step();
    } else {
      BuildScene(false);
    }
    CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
    CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
    Place(unit, {-1, -3});
    Place(monster, {-0.2f, -3});  // within reach of each other
    h->StepSeconds(2);
    // Exact equality: even the smallest movement in the two seconds would fail.
    EXPECT_EQ(At(unit), (engine::Vec2{-1, -3}));
    EXPECT_EQ(At(monster), (engine::Vec2{-0.2f, -3}));
    EXPECT_EQ(Lost(unit), 0.0f);
    EXPECT_EQ(Lost(monster), 0.0f);
    EXPECT_EQ(unit.GetPixelCharacter()->animator->currentStateName(), "Idle");
  }
}

TEST_F(CombatTest, InAnInvadeBattleFightersActAtOnceAndDefendersWithoutTargetsWaitInTheirSlot) {
  BuildScene(true);
  CustomizeCraracter& attacker = *Registry().Spawn(Kind::Sword, false, 1);
  Place(attacker, {-2, -3});
  h->Step(30);
  EXPECT_EQ(State(attacker).enemy.get(), Registry().GetWall()) << "the attackers storm the city wall";
  EXPECT_GT(Velocity(attacker).Magnitude(), 0.5f) << "without a start button";

  // Taken off the registry before it is destroyed, so the registry is not left with a pointer to a
  // destroyed fighter and the defender has no one to target.
  Registry().removeCharactors(&attacker);
  h->world().Destroy(&attacker.gameObject());
  CustomizeCraracter& defender = *Registry().Spawn(Kind::Sword, true, 1);
  // Time for the defender to walk to its slot, since the distance is checked only once, at the
  // end.
  h->StepSeconds(8);
  EXPECT_EQ(State(defender).enemy.get(), nullptr);
  EXPECT_LT(engine::Vec2::Distance(At(defender), Registry().GetPose(State(defender))), State(defender).offsetlow);
}

}  // namespace
