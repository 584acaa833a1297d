// How fighters move on the field: speeding up and braking on their bodies, facing, drawing
// depth, the aim of arrows, and the hit windows and life of projectiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/Projectile.h"
#include "battle/ProjectileLauncher.h"
#include "battle/SpawnFixture.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"

namespace {

using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::CreatureRig::Projectile;
using Pelmar::CreatureRig::ProjectileLauncher;

// Fighters and projectiles are driven here by hand. A movement test takes the mover of a new sword
// unit, gives it a wish or an attack point, lets the harness run frames and then reads speed,
// facing or depth. The shooting tests spawn two fighters with their behaviour off, call Launch and
// examine the projectile found in the world. The aiming and hit-window tests call the calculations
// directly and run no frames. StartSpawning comes before the spawns that rely on it, so a loop
// that calls it again works with new fighters in each case.
class MovementTest : public wgtest::SpawnTest {
 protected:
  /// A sword unit of a running battle whose mover the test drives (its behaviour is off).
  MonsterFlyingController& Mover() {
    StartSpawning(1, 100);
    CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
    // Left on, the behaviour could set its own goals and overwrite the inputs a test has given the
    // mover.
    unit.GetPixelCharacter()->playerState->SetEnabled(false);
    return *unit.GetPixelCharacter()->monsterFlyingController;
  }
  // The length of the velocity, so the direction is lost and walking left gives a positive speed
  // too.
  static float Speed(MonsterFlyingController& m) { return m.GetComponent<engine::Rigidbody2D>()->velocity().Magnitude(); }
  static int Facing(MonsterFlyingController& m) { return m.GetComponent<Pelmar::FigureRig::PixelCharacter>()->Facing(); }
};

TEST_F(MovementTest, AFighterSpeedsUpByItsAccelerationToItsTopSpeedAndShedsABuffGradually) {
  MonsterFlyingController& m = Mover();
  h->Step();  // the first frame takes the spawn place
  const float dt = engine::Time::deltaTime();
  // The wish stays in force until it is replaced: the later steps keep the fighter running without
  // setting it again.
  m.setInputMove({1, 0});
  h->Step();
  // Starting from rest, one frame adds acc * dt. This holds as long as that gain is below
  // speedMax, otherwise the cap would show instead.
  EXPECT_NEAR(Speed(m), m.acc * dt, 1e-4f);
  h->StepSeconds(1);
  EXPECT_NEAR(Speed(m), m.speedMax, 1e-4f) << "never more than the top speed";

  // This raises the cap, not the velocity, so the fighter needs time to accelerate again before it
  // runs at twice initMaxSpeed.
  m.increseMaxSpeed();
  h->StepSeconds(1);
  EXPECT_NEAR(Speed(m), 2 * m.initMaxSpeed, 1e-4f);
  m.setNormalMaxSpeed();
  // A single frame catches the fighter while it brakes. The two bounds below show that it has
  // begun to slow down and is still more than 1 above its normal top speed, which needs an
  // initMaxSpeed above 1 and a gentle enough braking.
  h->Step();
  EXPECT_GT(Speed(m), m.initMaxSpeed + 1) << "not at once";
  EXPECT_LT(Speed(m), 2 * m.initMaxSpeed);
  h->StepSeconds(1);
  EXPECT_NEAR(Speed(m), m.initMaxSpeed, 1e-4f);
}

TEST_F(MovementTest, AFighterFacesItsWayItsTargetOrItsHomeSide) {
  struct Case {
    const char* name;
    engine::Vec2 wish;
    bool attack;
    float targetDx;   // where the attacked point lies, from the fighter
    bool faceRight;   // the side's home direction
    int facing;
  };
  // The rows set the sources of facing against each other. Walking left wins over a home side on
  // the right. A wish of 0.01 to the right does not turn a fighter whose home is left, so short
  // wishes leave the choice to the home side. A target 3 to the left wins over a home side on the
  // right.
  const Case cases[] = {{"walking left toward its goal", {-1, 0}, false, -10, true, -1},
                        {"walking right toward its goal", {1, 0}, false, 10, true, 1},
                        {"standing near its goal, home left", {0.01f, 0}, false, 0, false, -1},
                        {"standing near its goal, home right", {0.01f, 0}, false, 0, true, 1},
                        {"attacking a target on its left", {0.01f, 0}, true, -3, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterFlyingController& m = Mover();
    m.initFaceSideRight = c.faceRight;
    m.setInputMove(c.wish);
    // The attack point is a world position, so the offset is added to where the fighter stands
    // now: -3 gives a point three units to its left at the same height.
    m.setInputAttack(c.attack, m.transform().position().xy() + engine::Vec2{c.targetDx, 0});
    h->StepSeconds(1);
    EXPECT_EQ(Facing(m), c.facing);
    // The walking rows have a wish of length 1 and skip this check, since they are still moving
    // after the second.
    if (c.wish.Magnitude() <= 0.01f) EXPECT_LT(Speed(m), 1e-4f) << "a short wish stops the fighter";
  }
}

TEST_F(MovementTest, LowerOnTheFieldIsDrawnNearer) {
  // Pairs of y and the expected z, which fit z = 10 * y - 30: y 2 gives -10, y -1 gives -40 and y
  // -3.8 gives -68.
  const float cases[][2] = {{2, -10}, {-1, -40}, {-3.8f, -68}};
  for (const auto& c : cases) {
    MonsterFlyingController& m = Mover();
    m.transform().SetPosition({0, c[0], 0});
    // The position was set with z 0, and the depth is worked out from y during the frame.
    h->Step();
    EXPECT_FLOAT_EQ(m.transform().position().z, c[1]) << "at y " << c[0];
  }
}

TEST_F(MovementTest, ArrowsAreAimedToLandOnReachableTargetsAndAt45DegreesOtherwise) {
  StartSpawning(1, 100);
  ProjectileLauncher& launcher = *Registry().Spawn(Kind::Archer, false, 1)->GetComponent<ProjectileLauncher>();
  // Gravity points down and has a negative y. The height formula below subtracts the fall, so it
  // needs the plain size.
  const float g = std::fabs(engine::Physics2D::gravity().y);
  const float v = launcher.speed;
  // Offsets from the shooter on both sides, above and below, which the launch speed can reach.
  const engine::Vec2 reachable[] = {{5, 0}, {4, 1}, {-6, -1}, {3, 2}, {-2, 0.5f}, {6, -3}};
  for (engine::Vec2 d : reachable) {
    // CalculateAngle answers in degrees, while the cosine and sine below take radians.
    const float a = launcher.CalculateAngle(d) * engine::kDeg2Rad;
    // The height of the flight where it passes the target's x.
    const float t = std::fabs(d.x) / (v * std::cos(a));
    // Rise minus fall after the time t needed to cover the horizontal distance. Since t comes from
    // the absolute x, the angle counts upward from the horizontal toward the target, whichever
    // side it is on.
    const float y = v * std::sin(a) * t - 0.5f * g * t * t;
    EXPECT_NEAR(y, d.y, 1e-3f) << d.x << ", " << d.y;
  }
  // With no horizontal distance the cosine is about zero and the time formula above breaks down,
  // so the angle itself is compared.
  EXPECT_NEAR(launcher.CalculateAngle({0, 3}), 90.0f, 1e-3f) << "straight above";
  // The first point is too far away and the second too high for the launch speed, so both get the
  // fallback angle.
  for (engine::Vec2 far : {engine::Vec2{30, 0}, engine::Vec2{5, 8}})
    EXPECT_FLOAT_EQ(launcher.CalculateAngle(far), 45.0f) << far.x << ", " << far.y;
}

TEST_F(MovementTest, ShotsLeaveTheMuzzleOfTheKeptBodyTurnedToTheShootersFacing) {
  struct Case {
    const char* name;
    Kind kind;
    bool enemySide;                     // a monster look, which holds its own weapon slot
    std::vector<engine::Vec2> muzzles;  // the launcher's local muzzle points
    int facing;
    engine::Vec2 local;                 // where the shot leaves, from the fighter (unmirrored)
    bool bolt;
    const char* body;                   // the body kept, whose muzzle it is
  };
  // An archer takes the first muzzle point, or the fighter's own origin when there is none. A
  // witch takes the second, and with one point in the list she shoots from {0.3, 0} instead of
  // that point.
  const Case cases[] = {
      {"archer without muzzle points", Kind::Archer, false, {}, 1, {0, 0}, false, "HumanBody"},
      {"witch with one muzzle point", Kind::Witch, false, {{0.6f, 0.8f}}, 1, {0.3f, 0}, true, "HumanBody"},
      {"witch facing left", Kind::Witch, false, {{0, 0}, {0.5f, 0.7f}}, -1, {0.5f, 0.7f}, true, "HumanBody"},
      {"archer facing left", Kind::Archer, false, {{0.4f, 0.6f}}, -1, {0.4f, 0.6f}, false, "HumanBody"},
      {"monster archer", Kind::Archer, true, {{0.4f, 0.6f}}, -1, {0.4f, 0.6f}, false, "zombieBody"},
      {"monster witch", Kind::Witch, true, {{0, 0}, {0.6f, 0.8f}}, -1, {0.6f, 0.8f}, true, "zombieBody"},
      {"monster witch facing right", Kind::Witch, true, {{0, 0}, {0.6f, 0.8f}}, 1, {0.6f, 0.8f}, true, "zombieBody"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSpawning(1, 100);
    // Emptied for each case, so that the check for a MUZZLE error further down sees this launch
    // and not an earlier one.
    engine::LogCapture::Clear();
    CustomizeCraracter& shooter = *Registry().Spawn(c.kind, c.enemySide, 1);
    shooter.GetPixelCharacter()->playerState->SetEnabled(false);
    CustomizeCraracter& target = *Registry().Spawn(Kind::Zombie, !c.enemySide, 1);
    target.GetPixelCharacter()->playerState->SetEnabled(false);
    shooter.transform().SetPosition({0, -3, 0});
    // The target stands on the side the shooter faces: facing -1 puts it at x -5. The shooter is
    // at x 0, so the shot's x can be compared with the mirrored muzzle offset directly.
    target.transform().SetPosition({5.0f * static_cast<float>(c.facing), -3, 0});
    const Pelmar::FigureRig::PixelCharacter& rig = *shooter.GetPixelCharacter();
    // No frame runs between this turn and the checks, so the mover cannot turn the fighter back
    // and the shot is still where it started.
    shooter.GetPixelCharacter()->Facing(c.facing);
    auto& launcher = *shooter.GetComponent<ProjectileLauncher>();
    launcher.muzzlePosition = c.muzzles;
    launcher.Launch(*target.GetHealth(), 7);
    const auto shots = h->world().FindObjectsOfType<Projectile>();
    ASSERT_EQ(shots.size(), 1u);
    const Projectile& shot = *shots[0];
    EXPECT_EQ(shot.isArrow, !c.bolt);
    EXPECT_EQ(shot.damage, 7);
    EXPECT_EQ(shot.enemy.get(), target.GetHealth());
    const engine::Vec2 from = shot.transform().position().xy();
    // The muzzle offset is mirrored in x alone: for {0.5, 0.7} and facing -1 the shot starts at x
    // -0.5 and y -2.3.
    EXPECT_NEAR(from.x, c.local.x * static_cast<float>(c.facing), 1e-5f);
    EXPECT_NEAR(from.y, -3 + c.local.y, 1e-5f);
    // From the muzzle in the weapon slot of the body the fighter kept, not from the fighter.
    ASSERT_EQ(rig.animator->gameObject().name(), c.body);
    const engine::GameObject* muzzle = launcher.muzzle.get();
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle, rig.Muzzle());
    // Two steps up from the muzzle: first the weapon slot, then the body that carries the
    // animator.
    EXPECT_EQ(muzzle->parent()->parent(), &rig.animator->gameObject());
    // The local position keeps its unmirrored x even when the fighter faces left. The mirroring
    // comes from the objects above the muzzle.
    EXPECT_EQ(muzzle->transform().localPosition(), (engine::Vec3{c.local.x, c.local.y, 0}));
    EXPECT_NEAR(engine::Vec2::Distance(from, muzzle->transform().position().xy()), 0, 1e-5f);
    EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "MUZZLE"));
    // The depth of the shot comes from the launcher, not from the muzzle.
    EXPECT_FLOAT_EQ(shot.transform().position().z, launcher.zPos);
    // Shots fly toward the side the shooter faces; bolts level, arrows upward.
    const engine::Vec2 v = shot.GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x * static_cast<float>(c.facing), 0.0f);
    if (c.bolt) EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    else EXPECT_GT(v.y, 0.0f);
    // Aiming turns the velocity but leaves its length at the launcher's speed.
    EXPECT_NEAR(v.Magnitude(), launcher.speed, 1e-3f);
  }
}

TEST_F(MovementTest, ProjectilesHitOnlyInsideTheirTargetsWindows) {
  struct Case {
    const char* name;
    bool arrow, wall;
    engine::Vec2 p, q, b;  // the projectile's centre, its tip, the target's marker
    bool hit;
  };
  // The marker is at the origin in every row, so the coordinates read as offsets from it. Arrows
  // at a fighter hit at heights 1 and 3.1 and miss at -0.2 and 3.3. The bolt window is lower: 0.8
  // hits and 2.0 misses. Walls ignore height but not x: an arrow from 0.1 to 0.5 has passed the
  // wall, while a bolt from 0.1 to 0.3 still hits it.
  const Case cases[] = {
      {"arrow tip at a fighter's marker", true, false, {-0.4f, 1}, {0, 1}, {0, 0}, true},
      {"arrow short of a fighter", true, false, {-0.8f, 1}, {-0.4f, 1}, {0, 0}, false},
      {"arrow past a fighter", true, false, {1.0f, 1}, {1.4f, 1}, {0, 0}, false},
      {"arrow under a fighter's feet", true, false, {-0.4f, -0.2f}, {0, -0.2f}, {0, 0}, false},
      {"arrow high in a fighter's window", true, false, {-0.4f, 3.1f}, {0, 3.1f}, {0, 0}, true},
      {"arrow above a fighter", true, false, {-0.4f, 3.3f}, {0, 3.3f}, {0, 0}, false},
      {"arrow at a wall, any height", true, true, {-0.4f, 9}, {0.1f, 9}, {0, 0}, true},
      {"arrow beyond a wall's band", true, true, {0.1f, 0}, {0.5f, 0}, {0, 0}, false},
      {"bolt tip in a fighter's window", false, false, {0.1f, 0.8f}, {0.3f, 0.8f}, {0, 0}, true},
      {"bolt above a fighter", false, false, {0.1f, 2.0f}, {0.3f, 2.0f}, {0, 0}, false},
      {"bolt at a wall, any height", false, true, {0.1f, 5}, {0.3f, 5}, {0, 0}, true},
      {"bolt short of a wall", false, true, {-0.4f, 0}, {-0.1f, 0}, {0, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(Projectile::Hits(c.arrow, c.wall, c.p, c.q, c.b), c.hit) << c.name;
}

TEST_F(MovementTest, AProjectileThatMissesVanishesAfterItsLifeHarmlessly) {
  StartSpawning(1, 100);
  CustomizeCraracter& witch = *Registry().Spawn(Kind::Witch, false, 1);
  witch.GetPixelCharacter()->playerState->SetEnabled(false);
  CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
  monster.GetPixelCharacter()->playerState->SetEnabled(false);
  monster.transform().SetPosition({0, 3, 0});  // far above the bolt's straight flight
  witch.transform().SetPosition({-6, -3.8f, 0});
  h->Step();
  witch.GetComponent<ProjectileLauncher>()->Launch(*monster.GetHealth(), 10);
  // A projectile that went is kept switched off, to be shot again.
  auto inFlight = [this] {
    const auto shots = h->world().FindObjectsOfType<Projectile>();
    // The search also returns projectiles that are switched off, so the size of the list would not
    // show that one has gone.
    return std::count_if(shots.begin(), shots.end(), [](const Projectile* p) { return p->isActiveAndEnabled(); });
  };
  ASSERT_EQ(inFlight(), 1);
  // The life ends between 2.4 and 2.6 seconds: the bolt is still flying here and gone after the
  // next 0.2.
  h->StepSeconds(2.4);
  EXPECT_EQ(inFlight(), 1);
  h->StepSeconds(0.2);
  EXPECT_EQ(inFlight(), 0);
  EXPECT_FALSE(monster.GetHealth()->IsDamage());
}

}  // namespace
