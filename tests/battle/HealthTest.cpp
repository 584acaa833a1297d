// Hit points of fighters and walls in the wave battle: hits and heals within 0 and the maximum,
// the bar and the amount text, the hurt reaction, the one death with its removal, a wall's fall
// deciding the battle, and the host's authority over hits in a networked battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/SpawnFixture.h"
#include "engine/UI.h"
#include "engine/render/HealthBar.h"

namespace {

// Applies hits and heals directly to the Health of spawned fighters and of the scene's wall, then
// checks the amount, the display and the battle's outcome. Damage is the local way in, while
// DamegeClientRpc stands for a message from the host. Effects that take time, such as the bar
// hiding or the fallen being removed, show only after stepping the world. Outcomes collect in
// `ends`, true for a win, so its length also shows whether a battle was decided more than once.
// The networked tests set isMul and the Health links before the first hit.
class HealthTest : public wgtest::SpawnTest {
 protected:
  /// A sword unit of level 1 (47 health) with an amount text.
  CustomizeCraracter& Unit() {
    CustomizeCraracter& c = *Registry().Spawn(Kind::Sword, false, 1);
    c.GetHealth()->amountTxt = engine::ui::CreateWidget(h->world(), "Amount", nullptr)->AddComponent<engine::ui::Text>();
    return c;
  }
  // Needs a Health whose amountTxt is set, as Unit() does.
  static std::string Text(const Health& health) { return health.amountTxt->text; }
  static bool BarShown(const Health& health) { return health.slider->enabled(); }
  static engine::Animator& Body(CustomizeCraracter& c) { return *c.GetPixelCharacter()->animator; }
  /// The player's wall of the scene.
  static Health& PlayerWall() { return *Registry().GetWall(); }
  // Counts exact name matches among the sounds played, each match adding 1.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const std::string& name : Played()) n += name == clip;
    return n;
  }
};

TEST_F(HealthTest, HitsAndHealsStayWithinZeroAndTheMaximum) {
  struct Case {
    std::vector<float> amounts;
    float left;
    const char* text;
  };
  // A negative amount heals. {20, -5} goes 47, 27, 32; {46, -100} goes 47, 1 and then stops at 47
  // rather than 101; {100} stops at 0 rather than -53.
  const Case cases[] = {{{10}, 37, "37"},         {{-5}, 47, "47"},           {{20, -5}, 32, "32"},
                        {{2.5f}, 44.5f, "44.5"},  {{100}, 0, "0"},            {{47}, 0, "0"},
                        {{46, -100}, 47, "47"}};
  StartSpawning(1, 100);
  for (const Case& c : cases) {
    // Each case takes a new unit, so damage never carries over although the scene is shared.
    Health& health = *Unit().GetHealth();
    for (float a : c.amounts) health.Damage(a);
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(health.GetHealthAmount(), c.left);
    EXPECT_EQ(Text(health), c.text);
    // The bar holds a fraction of the maximum: 37 of 47 is about 0.79.
    EXPECT_FLOAT_EQ(health.slider->fill(), c.left / 47.0f);
    EXPECT_EQ(health.isDead, c.left == 0);
  }
}

TEST_F(HealthTest, AKillingHitKillsOnceAndTheFallenGoesTwoSecondsLater) {
  StartSpawning(1, 100);
  CustomizeCraracter& monster = *Registry().Spawn(Kind::Slime, true, 1);
  Health& health = *monster.GetHealth();
  // The counter and the wallet are read beforehand, so only what this kill adds is checked.
  const int kills = Count(Mission::kill100Zombies);
  const int coins = Coins();
  health.Damage(1000);
  // This hit lands on a monster already dead; the single kill and single reward below show that it
  // has no effect.
  health.Damage(5);
  EXPECT_FLOAT_EQ(health.GetHealthAmount(), 0);
  EXPECT_EQ(Count(Mission::kill100Zombies), kills + 1);
  EXPECT_EQ(Coins() - coins, 10);
  EXPECT_EQ(Registry().enemydead, 1);
  EXPECT_TRUE(monster.GetPixelCharacter()->IsDead());
  EXPECT_TRUE(monster.GetPixelCharacter()->playerState->currentstate == PlayerState::State::dead);
  // A killing hit leaves the hurt reaction out.
  EXPECT_FALSE(Body(monster).IsTriggerSet("InjuredFront"));
  // The handle turns false when the object is destroyed, whereas the `monster` reference must not
  // be used after that.
  engine::Handle<CustomizeCraracter> fallen = &monster;
  // The checks at 1.8 and 2.2 seconds enclose the two-second delay from both sides.
  h->StepSeconds(1.8);
  EXPECT_TRUE(fallen);
  h->StepSeconds(0.4);
  EXPECT_FALSE(fallen);
}

TEST_F(HealthTest, AFullHealOfAWoundedUnitPlaysTheHurtReactionAndShowsTheBarForItsTime) {
  StartSpawning();
  CustomizeCraracter& unit = Unit();
  Health& health = *unit.GetHealth();
  EXPECT_FALSE(BarShown(health));  // an unhurt fighter shows no bar
  health.Damage(30);
  // Long enough for the bar shown by the hit to hide again, so its later showing comes from the
  // heal.
  h->StepSeconds(3);
  EXPECT_FALSE(BarShown(health));
  // Clears what the hit may have left set; the trigger seen below can then come only from the
  // heal.
  Body(unit).ResetTrigger("InjuredFront");
  health.IncreseHeathToMaxHealth();
  EXPECT_FLOAT_EQ(health.GetHealthAmount(), 47);
  EXPECT_FALSE(health.IsDamage());
  EXPECT_TRUE(Body(unit).IsTriggerSet("InjuredFront"));
  h->StepSeconds(1.8);
  EXPECT_TRUE(BarShown(health));
  h->StepSeconds(0.4);
  EXPECT_FALSE(BarShown(health));
  EXPECT_FLOAT_EQ(health.currentTime, 0);
}

TEST_F(HealthTest, ThePlayersWallFallsOnceIntoTheSecondChanceAndComesBackAtFullHealth) {
  StartSpawning();
  Health& wall = PlayerWall();
  EXPECT_TRUE(BarShown(wall));  // a wall always shows its bar
  // Damage equal to the maximum brings the wall to exactly 0, which already counts as a fall.
  wall.Damage(wall.MaxHealthAmount);
  EXPECT_EQ(Plays("wall"), 1);
  EXPECT_TRUE(wall.wallDestroyParticle->activeSelf());
  EXPECT_TRUE(GameManager::instance->loseUi->activeSelf());  // the second chance's countdown
  // The battle is still undecided while the second chance is open.
  EXPECT_TRUE(ends.empty());
  wall.Damage(50);
  EXPECT_EQ(Plays("wall"), 1);
  EXPECT_TRUE(ends.empty());
  EXPECT_FLOAT_EQ(wall.GetHealthAmount(), 0);
  // On a fallen wall, a new maximum also revives it and fills it up to 800.
  wall.ChangeMaxHealth(800);
  EXPECT_FALSE(wall.isDead);
  EXPECT_FLOAT_EQ(wall.GetHealthAmount(), 800);
  // Three seconds exceed the time after which a fighter's bar hides.
  h->StepSeconds(3);
  EXPECT_TRUE(BarShown(wall));
}

TEST_F(HealthTest, AFallenEnemyWallWinsTheBattle) {
  StartSpawning();
  Health& wall = PlayerWall();
  // The flag alone turns this wall into the enemy's, so no second wall is needed.
  wall.isenemyWall = true;
  wall.Damage(10000);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(HealthTest, InANetworkedBattleTheWallsFallDecidesByWhoseWallAndWhichDevice) {
  struct Case {
    bool host;
    bool enemyWall;
    bool won;
  };
  // The flag is meant from the host's view: the battle is won exactly when `host` equals
  // `enemyWall`. A fallen wall that is not the enemy's is a loss for the host and a win for the
  // other device.
  for (const Case& c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true},
                        Case{false, true, false}}) {
    StartSpawning();
    GameManager::instance->isMul = true;
    // The case is captured by value, so the stored function does not depend on the loop variable.
    Health::links().isHost = [c] { return c.host; };
    Health& wall = PlayerWall();
    wall.isenemyWall = c.enemyWall;
    wall.DamegeClientRpc(10000);  // the host's message, as every device receives it
    EXPECT_EQ(ends, std::vector<bool>{c.won}) << c.host << c.enemyWall;
  }
}

TEST_F(HealthTest, InANetworkedBattleOnlyTheHostsHitsCountAndOnlyTheHostRemovesTheFallen) {
  for (bool host : {false, true}) {
    StartSpawning();
    // The unit is spawned before the battle is marked as networked.
    CustomizeCraracter& unit = Unit();
    GameManager::instance->isMul = true;
    Health::links().isHost = [host] { return host; };
    int despawned = 0;
    // This link only counts calls, so the removal expected on the host below does not come from
    // it.
    Health::links().despawn = [&despawned](engine::GameObject&) { ++despawned; };
    std::vector<float> sent;
    Health::links().sendDamage = [&sent](Health& target, float amount) {
      sent.push_back(amount);
      target.DamegeClientRpc(amount);  // the message comes back to the host too
    };
    Health& health = *unit.GetHealth();
    health.Damage(10);
    // On the host the hit counts once, 47 - 10 = 37, even though its message comes back. The other
    // device sends nothing and stays at 47.
    EXPECT_FLOAT_EQ(health.GetHealthAmount(), host ? 37 : 47);
    EXPECT_EQ(sent.size(), host ? 1u : 0u);
    // 100 exceeds both 37 and 47, so the unit dies on either device.
    health.DamegeClientRpc(100);  // a killing hit from the host reaches this device
    EXPECT_TRUE(health.isDead);
    engine::Handle<CustomizeCraracter> fallen = &unit;
    h->StepSeconds(2.2);
    // Past the two seconds the unit is gone on the host but still present on the other device,
    // which does not remove it by itself.
    EXPECT_EQ(static_cast<bool>(fallen), !host) << host;
    EXPECT_EQ(despawned, host ? 1 : 0);
  }
}

}  // namespace
