// What counts only while a battle runs: a win, a loss and a death belong to the battle they
// happen in, and the end of a battle takes its arrows and bolts with its fighters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/Projectile.h"
#include "battle/SpawnFixture.h"

namespace {

using Pelmar::CreatureRig::Projectile;

// Drives battles past their end and checks which events still count. The table test runs each
// script without stepping the world, then steps once and compares the recorded ends, the stored
// wave, kills, coins and deaths with its row. The other two follow a win into the next wave and
// end a battle with a shot in flight. Battle() reads a static instance, so a scene must be started
// before it is used.
class BattleRunsTest : public wgtest::SpawnTest {
 protected:
  static GameManager& Battle() { return *GameManager::instance; }
  // Spawns without stepping the world, so whatever the caller does next to the fighters still
  // falls in the same frame.
  std::vector<CustomizeCraracter*> Spawn(Kind kind, bool enemy, int n) {
    std::vector<CustomizeCraracter*> made;
    for (int i = 0; i < n; ++i) made.push_back(Registry().Spawn(kind, enemy, 1));
    return made;
  }
};

TEST_F(BattleRunsTest, AWinALossOrADeathCountsOnlyInTheBattleThatRuns) {
  struct Case {
    const char* name;
    bool invade;
    int enemyCount;              // the kills that win the wave
    std::function<void()> play;  // all in one frame
    std::vector<bool> ends;      // the battle's ends
    int wavesWon;                // waves stored as won
    int kills;                   // kills counted by the missions
    int coins;                   // kill rewards paid
    int playerDeaths;            // player-side deaths counted
  };
  const Case cases[] = {
      {"a monster falls in the frame of the winning kill", false, 2,
       [this] {
         // The second kill reaches the count of 2 and wins; the third falls after the end. At 10
         // coins a kill the row expects 20 coins and 2 kills, not 30 and 3.
         for (CustomizeCraracter* m : Spawn(Kind::Slime, true, 3)) Kill(*m);
       },
       {true}, 1, 2, 20, 0},
      {"the wall falls and the wave is won twice in the frame of the win", false, 1,
       [this] {
         // This one kill already wins the wave, so the four calls after it must add no second end,
         // wave or reward.
         Kill(*Spawn(Kind::Zombie, true, 1)[0]);
         Battle().WinBattle();
         Battle().LoseBattleWave();
         Battle().LoseBattle();
         Battle().CancelFullWallHealth();
       },
       {true}, 1, 1, 10, 0},
      {"a win and a loss after the loss, before the next start", false, 5,
       [] {
         Battle().LoseBattle();
         Battle().WinBattle();
         // Enabling the button does not start a battle, so the win after it must be ignored just
         // like the one before it.
         Battle().EnableButton();
         Battle().WinBattle();
         Battle().LoseBattle();
         Battle().LoseBattleWave();
       },
       {false}, 0, 0, 0, 0},
      {"a unit falls after the loss", false, 5,
       [this] {
         std::vector<CustomizeCraracter*> units = Spawn(Kind::Sword, false, 2);
         // Falls while the battle runs and is the one death counted; the second unit falls after
         // the loss and is not.
         Kill(*units[0]);
         Battle().LoseBattle();
         Kill(*units[1]);
       },
       {false}, 0, 0, 0, 1},
      {"an invade battle is won without its start button, then nothing more", true, 0,
       [] {
         Battle().WinBattle();
         Battle().LoseBattle();
         Battle().WinBattle();
       },
       {true}, 0, 0, 0, 0},
      {"the last of the invading troop and one more fall together", true, 0,
       [this] {
         // With a troop of 1 the first death already loses the battle, so neither the second death
         // nor the win that follows may register.
         SpawnManager::links().troopCount = [] { return 1; };
         for (CustomizeCraracter* u : Spawn(Kind::Sword, false, 2)) Kill(*u);
         Battle().WinBattle();
       },
       {false}, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPrefs();
    StartSpawning(1, c.enemyCount, c.invade);
    // Read after the scene has started and before the script plays, so the differences below hold
    // only what the script changed.
    const int coins = Coins();
    const int kills = Count(Mission::kill100Zombies);
    const int deathsBefore = Registry().playerdead;
    c.play();
    h->Step();
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), 1 + c.wavesWon);
    EXPECT_EQ(Count(Mission::kill100Zombies) - kills, c.kills);
    EXPECT_EQ(Coins() - coins, c.coins);
    EXPECT_EQ(Registry().playerdead - deathsBefore, c.playerDeaths);
    EXPECT_EQ(Registry().enemydead, 0) << "the next battle starts counting from nothing";
    EXPECT_FALSE(Battle().IsBattleRunning());
  }
}

TEST_F(BattleRunsTest, TheNextWaveIsWonAtItsOwnCountAfterAKillInTheFrameOfTheLastWin) {
  StartSpawning(1, 2);
  // Three kills against a count of two leave one over. If it leaked into the next wave, the first
  // kill there would already win.
  for (CustomizeCraracter* m : Spawn(Kind::Slime, true, 3)) Kill(*m);
  h->Step();
  ASSERT_EQ(ends, std::vector<bool>{true});
  Battle().EnableButton();
  Battle().BattleBtnClick();
  std::vector<CustomizeCraracter*> next = Spawn(Kind::Slime, true, 2);
  Kill(*next[0]);
  EXPECT_EQ(ends, std::vector<bool>{true}) << "one kill of two is no win";
  Kill(*next[1]);
  EXPECT_EQ(ends, (std::vector<bool>{true, true}));
}

TEST_F(BattleRunsTest, ArrowsAndBoltsInFlightGoWithTheBattlesEnd) {
  struct Case {
    Kind shooter;
    bool won;  // how the battle ends
  };
  // Two runs cover both kinds of shot and both ways of ending a battle.
  for (const Case& c : {Case{Kind::Archer, false}, Case{Kind::Witch, true}}) {
    SCOPED_TRACE(static_cast<int>(c.shooter));
    StartSpawning(1, 100);
    Health& wall = *Registry().GetWall();
    CustomizeCraracter& monster = *Registry().Spawn(c.shooter, true, 1);
    monster.transform().SetPosition({-3.0f, -2.8f, 0});
    ASSERT_TRUE(h->StepUntil([&] { return !h->world().FindObjectsOfType<Projectile>().empty(); }, 900));
    ASSERT_EQ(wall.GetHealthAmount(), wall.MaxHealthAmount) << "the shot is still in flight";
    if (c.won)
      Battle().WinBattle();
    else
      Battle().LoseBattle();
    h->Step();
    EXPECT_TRUE(h->world().FindObjectsOfType<Projectile>().empty());
    // Long enough for a shot that outlived the battle to land and show as lost wall health.
    h->StepSeconds(3);
    EXPECT_EQ(wall.GetHealthAmount(), wall.MaxHealthAmount) << "the refilled wall stays full";
  }
}

}  // namespace
