// Battle mana in the wave battle of the start scene: how fast it fills at each mana level and
// skill level, its cap, when it fills at all, spending it, the mana level-up with its price and
// mission count, and the reset at the battle's end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "battle/SpawnManager.h"
#include "battle/SpeedManager.h"
#include "battle/WallManager.h"
#include "rewards/DailyEventManager.h"
#include "core/LanguageManager.h"
#include "battle/UIManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/BattleSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/ManaSetup.h"

namespace {

using Skill = SkillKind;
using Mission = DailyEventManager::DailyEvent;

// Builds the wave battle with its mana manager and checks the manager's public fields and texts
// while the world steps. Scene() comes first and adds the skill levels, StartBattle() then starts
// the fill, and LevelUp() needs a running battle because it waits for the mana to grow. Expected
// gains follow from the rate, the time scale and the stepped seconds, with a tolerance since mana
// arrives in portions of a tenth of a second. The locale and the game speed are global, so the
// destructor puts them back for later tests.
class MPManagerTest : public wgtest::BattleTest {
 protected:
  MPManagerTest() { platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES)); }
  ~MPManagerTest() override {
    // The scene goes first, while the texts it uses are still loaded.
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
    SpeedManager::speed = 1;
  }

  /// The start scene's wave battle with its mana, not started yet; the player's `MPSpeed` and
  /// `MPStorage` skills at the given levels.
  MPManager& Scene(int speedSkill = 0, int storageSkill = 0) {
    StartBattleScene([](engine::World& w) {
      scenes::BuildLocale(w);
      // The controller is built before the mana because BuildMana takes it as an argument.
      GameManager* gm = scenes::BuildBattleController(w);
      engine::GameObject* managers = w.CreateObject("Managers");
      managers->AddComponent<WallManager>();
      managers->AddComponent<UIManager>();
      managers->AddComponent<SpawnManager>();
      scenes::BuildMana(w, *gm);
    });
    // Each call adds one level. This happens before the battle starts, since a skill change during
    // a battle stops the fill.
    for (int i = 0; i < speedSkill; ++i) SaveSerial::Instance->AddSkillLevel(Skill::MPSpeed);
    for (int i = 0; i < storageSkill; ++i) SaveSerial::Instance->AddSkillLevel(Skill::MPStorage);
    h->Step();
    return *MPManager::instance;
  }
  static void StartBattle() { GameManager::instance->BattleBtnClick(); }
  /// Lets the battle run until the mana covers the next level-up, then presses the level-up button.
  void LevelUp(MPManager& mana) {
    // Waits at most 3600 steps. At the first price of 40 and 5 mana a second this takes about 8
    // seconds. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(h->StepUntil([&] { return mana.currentMP >= static_cast<float>(mana.MPcost); }, 60 * 60));
    ASSERT_TRUE(mana.MPBtn->interactable);
    mana.MPBtn->onClick.Invoke();
  }
  /// Mana gained over `seconds` of real time, at the current time scale.
  float GainOver(MPManager& mana, double seconds) {
    // The result is the net change, so mana spent or reset in between would lower it.
    float before = mana.currentMP;
    h->StepSeconds(seconds);
    return mana.currentMP - before;
  }
  static int Count() { return DailyEventManager::GetEventCurrentVal(Mission::MpMaxLevel); }
  // Also false when a parent of the bar is hidden.
  static bool BarShown() { return MPManager::instance->MPBar->gameObject().activeInHierarchy(); }
};

// The fill rate and cap at a battle's start and after level-ups, for a few skill levels: each
// skill level adds 4 thousandths to the base values and to what each level-up adds.
struct RateCase {
  // `levelUps` counts from level 1, so 2 means level 3.
  int speedSkill, storageSkill, levelUps;
  float speed;  // mana per second
  int maxMP;
};

// GoogleTest finds this overload by its name and uses it to describe the case in failure messages.
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << "skills " << c.speedSkill << "/" << c.storageSkill << ", " << c.levelUps << " level-ups";
}

class ManaRate : public MPManagerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ManaRate, FillsAtTheRateOfItsLevelAndSkills) {
  const RateCase c = GetParam();
  MPManager& mana = Scene(c.speedSkill, c.storageSkill);
  StartBattle();
  for (int i = 0; i < c.levelUps; ++i) LevelUp(mana);
  EXPECT_EQ(mana.level, 1 + c.levelUps);
  EXPECT_FLOAT_EQ(mana.speed, c.speed);
  EXPECT_EQ(mana.maxMP, c.maxMP);

  // One step adds a tenth of a second's worth; a second adds a second's worth.
  float before = mana.currentMP;
  // Waits for the next portion to arrive, so the difference below is exactly one portion.
  ASSERT_TRUE(h->StepUntil([&] { return mana.currentMP != before; }));
  EXPECT_NEAR(mana.currentMP - before, c.speed * 0.1f, 1e-4);
  // One portion more or less may fall into the second, hence the tolerance of a tenth of the rate:
  // about 0.5 at rate 5.
  EXPECT_NEAR(GainOver(mana, 1.0), c.speed, 0.1f * c.speed + 1e-3f);
}

// Ten speed levels and one level-up give (5 + 2) x 1.04 = 7.28. Thirteen storage levels give 150 x
// 1.052 = 157.8, and the fraction is dropped to 157. Twenty-five of both and two level-ups give 9
// x 1.1 = 9.9 and 200 x 1.1 = 220.
INSTANTIATE_TEST_SUITE_P(Levels, ManaRate,
                         ::testing::Values(RateCase{0, 0, 0, 5.0f, 100}, RateCase{0, 0, 1, 7.0f, 150},
                                           RateCase{0, 0, 2, 9.0f, 200}, RateCase{10, 0, 1, 7.28f, 150},
                                           RateCase{0, 13, 1, 7.0f, 157}, RateCase{25, 25, 0, 5.5f, 110},
                                           RateCase{25, 25, 2, 9.9f, 220}));

TEST_F(MPManagerTest, SkillGainsAreTheSameInEveryBattle) {
  MPManager& mana = Scene(25, 25);
  for (int battle = 0; battle < 3; ++battle) {
    StartBattle();
    // The gain is 2 x 1.1 and the cap's gain 50 x 1.1. If the skill bonus piled up from battle to
    // battle, the second round would already give 2.42.
    EXPECT_FLOAT_EQ(mana.SpeedGain(), 2.2f);
    EXPECT_EQ(mana.MaxMPGain(), 55);
    GameManager::instance->LoseBattle();
    // The next round's press starts a battle only after the last one has ended and the button is
    // enabled again.
    GameManager::instance->EnableButton();
  }
  // The base increments stay untouched; the skill bonus is worked out from them and not written
  // back.
  EXPECT_FLOAT_EQ(mana.speedInc, 2.0f);
  EXPECT_EQ(mana.maxMPInc, 50);
}

TEST_F(MPManagerTest, StopsAtTheCapAlsoWithTheSpeedAbility) {
  MPManager& mana = Scene();
  StartBattle();
  mana.increaseMPSpeed();
  // At the doubled 10 mana a second the cap is reached after 10 seconds, which leaves 20 more in
  // which the mana could overshoot.
  h->StepSeconds(30);
  EXPECT_FLOAT_EQ(mana.currentMP, 100.0f);
  EXPECT_FLOAT_EQ(mana.MPBar->maxValue(), 100.0f);
  EXPECT_FLOAT_EQ(mana.MPBar->value(), 100.0f);
  EXPECT_EQ(mana.MPtext->text, "MP 100/100");
}

TEST_F(MPManagerTest, FillsOnlyWhileTheBattleRunsInGameTime) {
  MPManager& mana = Scene();
  h->StepSeconds(5);
  EXPECT_EQ(mana.currentMP, 0.0f) << "no battle yet";
  EXPECT_FALSE(BarShown());

  StartBattle();
  EXPECT_TRUE(BarShown());
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(GainOver(mana, 5), 0.0f) << "paused";
  // The three gains from here on add up to about 50, so the cap of 100 cuts none of them short.
  engine::Time::SetTimeScale(2.0f);
  EXPECT_NEAR(GainOver(mana, 2), 20.0f, 1.0f) << "double speed: 10 mana per real second";
  engine::Time::SetTimeScale(1.0f);
  mana.increaseMPSpeed();
  EXPECT_NEAR(GainOver(mana, 2), 20.0f, 1.0f) << "the ability doubles the rate";
  mana.setNormalMPSpeed();
  EXPECT_NEAR(GainOver(mana, 2), 10.0f, 0.5f);
}

struct SpendCase {
  float mana;
  int amount;
  bool paid;
  float left;
};

class ManaSpend : public MPManagerTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(ManaSpend, SpendsOnlyWhenEnoughIsThere) {
  const SpendCase c = GetParam();
  MPManager& mana = Scene();
  // The mana is set directly and no battle runs, so nothing fills up while the spending is
  // checked.
  mana.currentMP = c.mana;
  EXPECT_EQ(mana.GetMpAndRemove(c.amount), c.paid);
  EXPECT_FLOAT_EQ(mana.GetMPAmount(), c.left);
}

// Exactly 40 is enough for a price of 40 and leaves 0, while 39.9 is refused and stays whole.
INSTANTIATE_TEST_SUITE_P(Amounts, ManaSpend,
                         ::testing::Values(SpendCase{39.9f, 40, false, 39.9f}, SpendCase{40.0f, 40, true, 0.0f},
                                           SpendCase{55.5f, 40, true, 15.5f}, SpendCase{0.0f, 1, false, 0.0f}));

TEST_F(MPManagerTest, LevelUpPaysItsPriceAndRaisesRateCapAndPrice) {
  MPManager& mana = Scene();
  // Set before the start, this makes the battle's first price 50 in place of 40.
  mana.InitMPcost = 50;
  StartBattle();
  EXPECT_FALSE(mana.MPBtn->interactable);
  h->StepSeconds(10);
  EXPECT_NEAR(mana.currentMP, 50.0f, 0.5f);
  // Ten seconds at rate 5 may end one portion short of 50, so the wait closes the gap.
  ASSERT_TRUE(h->StepUntil([&] { return mana.currentMP >= 50.0f; }));
  EXPECT_TRUE(mana.MPBtn->interactable);
  // The mana may be a little over 50 by now, so the payment is checked as a difference.
  const float before = mana.currentMP;

  mana.MPBtn->onClick.Invoke();
  EXPECT_FLOAT_EQ(mana.currentMP, before - 50.0f);
  EXPECT_FLOAT_EQ(mana.speed, 7.0f);
  EXPECT_EQ(mana.maxMP, 150);
  // Each level-up adds 40 to the price: 50 becomes 90.
  EXPECT_EQ(mana.MPcost, 90);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(mana.levelText->text, "LEVEL 2");
  EXPECT_EQ(mana.MPCostText->text, "90 MP");
  // Almost nothing is left after paying, far below the new price of 90.
  EXPECT_FALSE(mana.MPBtn->interactable);
}

TEST_F(MPManagerTest, UnpaidLevelUpChangesNothingButCountsTheLevel) {
  MPManager& mana = Scene();
  StartBattle();
  // Just a tenth short of the first price of 40.
  mana.currentMP = 39.9f;
  mana.UpdateLevel();
  EXPECT_EQ(mana.level, 1);
  EXPECT_FLOAT_EQ(mana.currentMP, 39.9f);
  EXPECT_EQ(mana.MPcost, 40);
  EXPECT_EQ(mana.maxMP, 100);
  // The mission count takes the current level even when the level-up is refused.
  EXPECT_EQ(Count(), 1);
}

TEST_F(MPManagerTest, HighestLevelStopsLevelUpsAndCounting) {
  MPManager& mana = Scene();
  mana.maxLevel = 2;
  StartBattle();
  // Enough for the first price: 100 - 40 leaves the 60 checked further down.
  mana.currentMP = 100;
  mana.UpdateLevel();
  EXPECT_EQ(mana.level, 2);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(mana.levelText->text, "MAX");
  EXPECT_EQ(mana.MPCostText->text, "");

  // At the highest level another call changes neither the level, the mana, the price nor the
  // count.
  mana.UpdateLevel();
  EXPECT_EQ(mana.level, 2);
  EXPECT_FLOAT_EQ(mana.currentMP, 60.0f);
  EXPECT_EQ(mana.MPcost, 80);
  EXPECT_EQ(Count(), 2);
}

TEST_F(MPManagerTest, DisplayFollowsTheChosenLanguage) {
  MPManager& mana = Scene();
  // The language is switched after the scene is built, so the texts have to follow a change at run
  // time.
  LanguageManager::Instance->LocaleSelected("Deutsch");
  StartBattle();
  h->StepSeconds(1);
  EXPECT_EQ(mana.levelText->text, "STUFE 1");
  EXPECT_EQ(mana.MPCostText->text, "40 MP");
  EXPECT_EQ(mana.MPtext->text, "MP 5/100");
}

class ManaAtBattleEnd : public MPManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ManaAtBattleEnd, ResetsStopsAndHides) {
  const bool won = GetParam();
  MPManager& mana = Scene();
  GameManager& gm = *GameManager::instance;
  StartBattle();
  // The level-up and the speed ability move level, rate, cap, price and ability factor away from
  // their starting values; otherwise the checks below would pass without any reset.
  LevelUp(mana);
  mana.increaseMPSpeed();
  h->StepSeconds(1);
  if (won) gm.WinBattle();
  else gm.LoseBattle();

  EXPECT_FALSE(mana.isStart);
  EXPECT_EQ(mana.currentMP, 0.0f);
  EXPECT_EQ(mana.level, 1);
  EXPECT_EQ(mana.mpAbility, 1);
  EXPECT_FLOAT_EQ(mana.speed, 5.0f);
  EXPECT_EQ(mana.maxMP, 100);
  EXPECT_EQ(mana.MPcost, 40);
  EXPECT_EQ(mana.MPtext->text, "MP 0/100");
  EXPECT_EQ(mana.levelText->text, "LEVEL 1");
  EXPECT_FALSE(BarShown());
  // A fill still running would bring about 15 mana in this time.
  h->StepSeconds(3);
  EXPECT_EQ(mana.currentMP, 0.0f);

  // The next battle starts from nothing, at the normal rate.
  gm.EnableButton();
  StartBattle();
  EXPECT_TRUE(BarShown());
  // A level kept from the last battle would give 14 and a kept ability 20, both far outside the
  // tolerance.
  EXPECT_NEAR(GainOver(mana, 2), 10.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, ManaAtBattleEnd, ::testing::Bool());

TEST_F(MPManagerTest, SkillChangeStopsTheFillUntilTheNextBattle) {
  MPManager& mana = Scene();
  StartBattle();
  h->StepSeconds(2);
  SaveSerial::Instance->AddSkillLevel(Skill::MPStorage);
  EXPECT_FALSE(mana.isStart);
  EXPECT_EQ(mana.currentMP, 0.0f);
  // One storage level adds 0.4 to the cap, which the integer cast drops to 0, so the cap stays at
  // 100.
  EXPECT_EQ(mana.maxMP, 100 + static_cast<int>(0.004f * 100));
  // A running battle would gain about 10 mana here.
  h->StepSeconds(2);
  EXPECT_EQ(mana.currentMP, 0.0f);
}

}  // namespace
