// Where the wave battle stands: fighters appear and wait on the ground band of the field, idle
// fighters stand still at their slots facing home, and units come out at the wall, out of the
// reach of the monsters that strike it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/SpawnFixture.h"
#include "engine/Rigidbody2D.h"
#include "scenes/FighterSetup.h"

namespace {

using Pelmar::CreatureRig::MonsterFlyingController;

// Spawns fighters through the scene's registry, lets the world step and reads positions, formation
// slots and body velocities straight from the components. StartSpawning has to come first in a
// test, because it sets up the registry and the stepping harness that the rest uses. Positions are
// compared with the field's bottom and top constants, or with the slot that GetPose gives for a
// fighter's own PlayerState.
class GroundTest : public wgtest::SpawnTest {
 protected:
  static PlayerState& State(CustomizeCraracter& c) { return *c.GetPixelCharacter()->playerState; }
  static engine::Vec2 At(const CustomizeCraracter& c) { return c.transform().position().xy(); }
  static float Speed(CustomizeCraracter& c) { return c.GetComponent<engine::Rigidbody2D>()->velocity().Magnitude(); }
  // Both edges count as ground, and x plays no part.
  static bool OnGround(engine::Vec2 p) { return p.y >= scenes::kFieldBottom && p.y <= scenes::kFieldTop; }
};

TEST_F(GroundTest, LanesAndFormationSlotsLieOnTheGroundBand) {
  StartSpawning(1, 1000);
  std::vector<CustomizeCraracter*> units;
  for (int i = 0; i < 30; ++i) {
    units.push_back(Registry().Spawn(Kind::Sword, false, 1));
    CustomizeCraracter* monster = Registry().Spawn(Kind::Zombie, true, 1);
    EXPECT_TRUE(OnGround(At(*units.back()))) << "unit " << i << " at y " << At(*units.back()).y;
    EXPECT_TRUE(OnGround(At(*monster))) << "monster " << i << " at y " << At(*monster).y;
  }
  // The slots are read only after all thirty units exist, so each is checked with the whole
  // formation present.
  for (CustomizeCraracter* unit : units) {
    const engine::Vec2 slot = Registry().GetPose(State(*unit));
    EXPECT_TRUE(OnGround(slot)) << "slot at y " << slot.y;
  }
}

TEST_F(GroundTest, AnIdleFighterStandsStillAtItsSlotFacingHome) {
  struct Case {
    const char* name;
    engine::Vec2 from;    // where it starts, from its slot
    float limitBelow;     // the field's upper limit lies this far below the slot (0: not)
  };
  const Case cases[] = {{"walking up to its slot", {-2.0f, 0}, 0},
                        {"walking back to its slot", {2.0f, 0}, 0},
                        {"its slot above the field's upper limit", {1.5f, -0.2f}, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSpawning(1, 100);
    CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
    PlayerState& state = State(unit);
    const engine::Vec2 slot = Registry().GetPose(state);
    // With a limit of 0.8 the upper bound lies at slot.y - 0.8 and the lower one at slot.y - 2.8,
    // so the fighter can never reach its slot's height. A limit of 0 leaves the spawned bounds
    // alone.
    if (c.limitBelow > 0) {
      state.upperLimitY = slot.y - c.limitBelow;
      state.LowerLimitY = state.upperLimitY - 2;
    }
    // In the third case the start is slot.y - 0.2 - 0.8, which is 0.2 under the lowered upper
    // limit and so inside the allowed range.
    const engine::Vec2 start = slot + c.from - engine::Vec2{0, c.limitBelow};
    unit.transform().SetPosition({start.x, start.y, 0});
    h->StepSeconds(5);
    // The first five seconds are for the walk. After that the highest speed of 60 single steps is
    // kept, so even one moving step fails the test.
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
      h->Step();
      fastest = std::max(fastest, Speed(unit));
    }
    EXPECT_LT(fastest, 1e-3f) << "it stands, not walking on the spot";
    // Only x is compared, since the third case keeps the fighter below its slot.
    EXPECT_LT(std::abs(At(unit).x - slot.x), state.offsetlow);
    // The same facing is expected after walks from either side, so it cannot simply be left over
    // from the walking direction.
    EXPECT_EQ(unit.GetPixelCharacter()->Facing(), 1) << "it faces its home side";
  }
}

TEST_F(GroundTest, UnitsComeOutOfTheReachOfTheMonstersStrikingTheWall) {
  StartSpawning(1, 100);
  Health& wall = *Registry().GetWall();
  // The wall must outlast the blows during the wait, because its fall would interrupt the battle.
  wall.ChangeMaxHealth(1e9f);
  wall.IncreseHeathToMaxHealth();
  std::vector<CustomizeCraracter*> monsters;
  for (int i = 0; i < 6; ++i) monsters.push_back(Registry().Spawn(Kind::Zombie, true, 1));
  // All six have to be attacking in the same step, within 1800 steps. The test stops here
  // otherwise, as the distances below would prove nothing.
  ASSERT_TRUE(h->StepUntil(
      [&] {
        return std::all_of(monsters.begin(), monsters.end(), [](CustomizeCraracter* m) {
          return m->GetPixelCharacter()->monsterFlyingController->inputAttack;
        });
      },
      1800))
      << "the monsters reach the wall";
  h->StepSeconds(1);  // and stand there, striking
  for (int i = 0; i < 12; ++i) {
    // No step runs between the spawn and the measurement, so this is the exact place where the
    // unit comes out.
    const CustomizeCraracter& unit = *Registry().Spawn(Kind::Sword, false, 1);
    for (CustomizeCraracter* m : monsters)
      EXPECT_GT(engine::Vec2::Distance(At(unit), At(*m)), State(*m).offsetHigh) << "unit " << i;
  }
}

}  // namespace
