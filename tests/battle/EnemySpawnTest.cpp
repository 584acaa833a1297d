// The enemy waves: the wave's size and timer by level, the batches, the monsters spawned over
// time on the enemy side from the battle's start to its end, and the win at the wave's count.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/WaveFixture.h"
#include "battle/PlayerState.h"
#include "engine/Time.h"

namespace wgtest {
namespace {

using Kind = EnemySpawn::CharacterType;

class EnemySpawnTest : public WaveTest {
 protected:
  /// Runs the started wave until its spawn routine has ended (all its monsters are out).
  /// A fresh player's wave `wave`, started with the wall held, run until its timer is out.
  void PlayHeldWaveOut(int wave) {
    FreshPrefs();
    OpenWave(wave, 1, 0.1f).BattleBtnClick();
    HoldTheWall();
    RunWaveOut();
  }
  void RunWaveOut() {
    ASSERT_TRUE(h->StepUntil([] { return !Waves().spawnRoutine.IsRunning(); }, 20000));
  }
  /// How many living monsters there are of each kind.
  static std::map<Kind, int> KindsOnField() {
    std::map<Kind, int> kinds;
    for (const auto& m : Registry().enemies) ++kinds[m->GetPixelCharacter()->GetCharacterType()];
    return kinds;
  }
};

TEST_F(EnemySpawnTest, TheWaveLevelSetsTheEnemyCountAndTheTimer) {
  struct Case {
    int wave;
    int enemies;
    float seconds;  // the full wave timer
  };
  for (const Case& c : {Case{1, 5, 35}, Case{2, 7, 48}, Case{4, 10, 67}, Case{5, 11, 90}, Case{10, 15, 96},
                        Case{15, 19, 162}, Case{20, 22, 147}, Case{30, 27, 182}, Case{31, 27, 117},
                        Case{100, 50, 228}, Case{400, 100, 480}, Case{900, 100, 480}}) {
    SCOPED_TRACE(c.wave);
    FreshPrefs();
    OpenWave(c.wave);
    EXPECT_EQ(Waves().wavelevel, c.wave);
    EXPECT_EQ(Waves().numOfEnemys, c.enemies);
    EXPECT_FLOAT_EQ(Waves().GetMaxTime(), c.seconds);
    EXPECT_FLOAT_EQ(Waves().curtime, c.seconds);
    EXPECT_FLOAT_EQ(Waves().slider->maxValue(), c.seconds);
    EXPECT_FLOAT_EQ(Waves().slider->value(), c.seconds);
  }
}

TEST_F(EnemySpawnTest, BatchesGrowThroughTheWaveAndShrinkAtItsEnd) {
  // A wave of 22 (wave 20): singles first, then threes, fives, and singles to fill the count.
  const std::map<int, int> batches{{1, 1}, {2, 1}, {3, 1}, {4, 3}, {7, 3}, {10, 3}, {12, 5}, {17, 5}, {20, 1}, {21, 1}};
  int total = 1;  // the first monster comes before any batch
  for (int step = 1; step <= 21; ++step) {
    SCOPED_TRACE(step);
    auto it = batches.find(step);
    EXPECT_EQ(EnemySpawn::GetSpawnCount(step, 22), it == batches.end() ? 0 : it->second);
    total += EnemySpawn::GetSpawnCount(step, 22);
  }
  EXPECT_EQ(total, 25);
  // Later bands: sevens from step 31 and tens from step 75 of a wave of 100.
  EXPECT_EQ(EnemySpawn::GetSpawnCount(31, 100), 7);
  EXPECT_EQ(EnemySpawn::GetSpawnCount(32, 100), 0);
  EXPECT_EQ(EnemySpawn::GetSpawnCount(75, 100), 10);
  EXPECT_EQ(EnemySpawn::GetSpawnCount(95, 100), 5);  // a short batch to reach the count
}

struct WholeWaveCase {
  int wave;
  int spawned;
  std::map<Kind, int> kinds;  // empty: mixed kinds, not checked
};

// One case a test, so that the long waves run side by side.
class WholeWave : public EnemySpawnTest, public ::testing::WithParamInterface<WholeWaveCase> {};

TEST_P(WholeWave, SpawnsItsMonstersOnTheEnemySide) {
  const WholeWaveCase& c = GetParam();
  PlayHeldWaveOut(c.wave);
  EXPECT_EQ(Monsters(), static_cast<std::size_t>(c.spawned));
  EXPECT_EQ(Registry().characters.size(), 0u);
  if (!c.kinds.empty()) EXPECT_EQ(KindsOnField(), c.kinds);
  for (const auto& m : Registry().enemies)  // monsters march off their spawn point: check their side
    EXPECT_FALSE(m->GetPixelCharacter()->playerState->isPlayer);
  EXPECT_TRUE(ends.empty()) << "the battle goes on until the kills or the wall decide it";
}

INSTANTIATE_TEST_SUITE_P(
    Waves, WholeWave,
    ::testing::Values(WholeWaveCase{1, 5, {{Kind::Zombie, 3}, {Kind::Slime, 2}}}, WholeWaveCase{2, 8, {}},
                      WholeWaveCase{5, 12, {{Kind::Archer, 12}}}, WholeWaveCase{15, 22, {{Kind::Spear, 22}}},
                      WholeWaveCase{20, 25, {}}, WholeWaveCase{25, 27, {{Kind::Witch, 27}}},
                      WholeWaveCase{50, 37, {{Kind::Gaint, 37}}}, WholeWaveCase{100, 54, {}}),
    [](const ::testing::TestParamInfo<WholeWaveCase>& info) { return "wave" + std::to_string(info.param.wave); });

TEST_F(EnemySpawnTest, MonstersComeOverTimeWhileTheTimerDrains) {
  GameManager& gm = OpenWave(1, 1, 0.01f);
  gm.BattleBtnClick();
  h->StepSeconds(5.9);
  EXPECT_EQ(Monsters(), 0u);
  h->StepSeconds(0.2);
  ASSERT_EQ(Monsters(), 1u);
  EXPECT_EQ(Registry().enemies[0]->GetPixelCharacter()->GetCharacterType(), Kind::Zombie);
  EXPECT_NEAR(Waves().curtime, 35.0f, 0.15f) << "the timer starts with the first monster";

  h->StepSeconds(7.0);  // half of the first 14-second step
  EXPECT_EQ(Monsters(), 1u);
  EXPECT_NEAR(Waves().curtime, 28.0f, 0.5f);
  EXPECT_NEAR(Waves().slider->value(), Waves().curtime, 1e-4f);
  EXPECT_EQ(Waves().timerTxt->text, fmt::format("{}", static_cast<int>(std::ceil(Waves().curtime))));
  h->StepSeconds(8.5);
  ASSERT_EQ(Monsters(), 2u);
  EXPECT_EQ(Registry().enemies[1]->GetPixelCharacter()->GetCharacterType(), Kind::Slime);

  // Paused, the wave holds: no monster and no time off the timer.
  const float left = Waves().curtime;
  gm.PauseGame();
  h->StepSeconds(30.0);
  EXPECT_EQ(Monsters(), 2u);
  EXPECT_FLOAT_EQ(Waves().curtime, left);
  gm.ResumeGame();

  RunWaveOut();
  EXPECT_EQ(Monsters(), 5u);
  EXPECT_LE(Waves().curtime, 0.0f);
  EXPECT_GT(Waves().curtime, -0.1f);
}

TEST_F(EnemySpawnTest, TheWaveKeepsItsPaceAtAnyFrameRate) {
  // Wave 1: the first monster after 6 s, then steps of 14, 7, 7 and 7 s of game time.
  const std::vector<double> expected{6, 20, 27, 34, 41};
  for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f}) {
    SCOPED_TRACE(frame);
    FreshPrefs();
    OpenWave(1, 1, frame).BattleBtnClick();
    HoldTheWall();
    const double start = engine::Time::time();
    std::vector<double> arrivals;
    while (arrivals.size() < expected.size() && engine::Time::time() - start < 60) {
      h->Step();
      while (Monsters() > arrivals.size()) arrivals.push_back(engine::Time::time() - start);
    }
    ASSERT_EQ(arrivals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_GE(arrivals[i], expected[i] - 1e-3) << "monster " << i + 1;
      EXPECT_LT(arrivals[i], expected[i] + frame + 1e-3) << "monster " << i + 1;
    }
  }
}

TEST_F(EnemySpawnTest, NothingSpawnsBeforeTheBattleStartsOrAfterItEnds) {
  GameManager& gm = OpenWave(3, 1, 0.1f);
  h->StepSeconds(60.0);
  EXPECT_EQ(Monsters(), 0u) << "the menu phase has no monsters";

  gm.BattleBtnClick();
  ASSERT_TRUE(h->StepUntil([] { return Monsters() > 0; }, 200));
  gm.LoseBattle();
  h->Step();
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(Monsters(), 0u);
  EXPECT_FALSE(Waves().spawnRoutine.IsRunning());
  EXPECT_FLOAT_EQ(Waves().curtime, Waves().GetMaxTime()) << "the timer is full again";
  h->StepSeconds(60.0);
  EXPECT_EQ(Monsters(), 0u);

  // The next battle starts the wave afresh from its first monster.
  gm.EnableButton();
  gm.BattleBtnClick();
  h->StepSeconds(5.9);
  EXPECT_EQ(Monsters(), 0u);
  h->StepSeconds(0.2);
  EXPECT_EQ(Monsters(), 1u);
}

TEST_F(EnemySpawnTest, TheWaveIsWonAtTheKillOfItsEnemyCount) {
  struct Case {
    int wave;
    int count;     // the wave's enemy count
    int spawned;   // the monsters it brings
    int nextCount; // the count of the next wave
  };
  for (const Case& c : {Case{1, 5, 5, 7}, Case{2, 7, 8, 8}}) {
    SCOPED_TRACE(c.wave);
    PlayHeldWaveOut(c.wave);
    ASSERT_EQ(Monsters(), static_cast<std::size_t>(c.spawned));
    for (int k = 1; k < c.count; ++k) Kill(*Registry().enemies.front());
    EXPECT_TRUE(ends.empty());
    Kill(*Registry().enemies.front());
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), c.wave + 1);
    EXPECT_EQ(Waves().numOfEnemys, c.nextCount) << "the next wave is ready";
    h->Step();
    EXPECT_EQ(Monsters(), 0u) << "the survivors are cleared";
  }
}

TEST_F(EnemySpawnTest, MonsterLevelsFollowTheWave) {
  struct Case {
    int wave;
    Kind kind;
    int level;
  };
  for (const Case& c : {Case{1, Kind::Zombie, 0}, Case{6, Kind::Zombie, 2}, Case{6, Kind::Archer, 0},
                        Case{20, Kind::Bat, 3}, Case{30, Kind::Archer, 5}, Case{30, Kind::Zombie, 9},
                        Case{30, Kind::Witch, 0}, Case{30, Kind::Spider, 2}, Case{66, Kind::Gaint, 2},
                        Case{66, Kind::Mimic, 5}}) {
    SCOPED_TRACE(c.wave);
    FreshPrefs();
    OpenWave(c.wave);
    EXPECT_EQ(Waves().GetLevel(c.kind), c.level);
  }
}

}  // namespace
}  // namespace wgtest
