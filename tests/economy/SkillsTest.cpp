/*
 * Drives the player level bar and the skill panel as a running menu scene does and checks three
 * things against each other: the texts and sliders on screen, the live store, and the saved data
 * that Stored() returns. The fixture builds the scene, lets it draw and clears the sounds, so a
 * test starts from a settled panel. Experience goes in through LevelManager, which raises the
 * level and pays skill points; SkillManager then spends those points on the selected card. The
 * helpers that prepare progress write to the store directly, so they bypass that path and its
 * payments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "rewards/DailyEventManager.h"
#include "core/LanguageManager.h"
#include "economy/SkillBtn.h"
#include "economy/LevelManager.h"
#include "economy/MenuFixture.h"
#include "economy/SkillManager.h"
#include "engine/UI.h"
#include "platform/AnalyticsLogger.h"
#include "scenes/SkillsSetup.h"

namespace {

using Skilltype = SkillBtn::Skilltype;
using Mission = DailyEventManager::DailyEvent;

// The analytics service, kept in memory.
class RecordedAnalytics : public platform::AnalyticsLogger {
 public:
  void Log(const platform::AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<platform::AnalyticsEvent> events;  // everything logged, in order
};

// The start menu's level bar and skill panel on a fresh player's progress (level 1, no
// experience, one skill point), run until everything has drawn once.
class SkillsTest : public wgtest::MenuTest {
 protected:
  SkillsTest() {
    // The logger is installed before the scene is built, so anything the components log from their
    // first frame on lands in `analytics`. The base constructor has already set the sound output
    // and the languages that StartMenu relies on.
    platform::AnalyticsLogger::SetCurrent(&analytics);
    StartMenu([this](engine::World& w, engine::GameObject* canvas) { panels = scenes::BuildSkills(w, canvas); });
    // The panel is shown explicitly and then given two frames, because the tests read texts that
    // must have been drawn. Sounds from opening are dropped afterwards so that Played() counts a
    // test's own actions.
    panels.skills->SetActive(true);
    h->Step(2);
    output.ClearPlays();
  }
  ~SkillsTest() override {
    // The scene has to go here and not in the base destructor: `analytics` and `panels` are
    // members of this class and are gone by the time ~MenuTest runs. Its own h.reset() then finds
    // nothing left to do.
    h.reset();
    platform::AnalyticsLogger::SetCurrent(nullptr);
  }

  static SaveSerial& store() { return *SaveSerial::Instance; }
  static LevelManager& levels() { return *LevelManager::Instance; }
  static SkillManager& skills() { return *SkillManager::Instance; }
  // Looks a card up by its skill, not by its position in the panel, so reordering the cards does
  // not disturb the tests. A missing card throws, which fails the test at the lookup.
  SkillBtn& CardOf(Skilltype type) const {
    for (SkillBtn* card : panels.skills->GetComponentsInChildren<SkillBtn>(true))
      if (card->btnType == type) return *card;
    throw std::out_of_range("no card");
  }
  // Puts the player at `level` with no experience, without paying points on the way.
  void AtLevel(int level) {
    while (store().GetLevel() < level) store().AddLevel();
    // Raising the level leaves earlier experience in place, so it is cleared last. The loop above
    // can only climb: a player already past `level` stays there.
    store().SetExp(0);
  }
  // Like AtLevel, this only climbs, so a test that visits several levels of one skill must list
  // them in rising order. No points are spent and nothing is logged.
  void SetSkillLevel(Skilltype type, int level) {
    while (store().GetSkillLevel(type) < level) store().AddSkillLevel(type);
  }
  // Gives or takes skill points until `points` are unspent.
  void SetPoints(int points) { store().AddXp(points - store().GetXp()); }
  int StoredSkill(Skilltype type) const { return Stored().skills->at(static_cast<std::size_t>(type)); }
  std::string BarText() const { return levels().levelTxt->text; }

  RecordedAnalytics analytics;           // what the game logged
  scenes::SkillsPanels panels;           // the level bar and the skill panel
};

TEST_F(SkillsTest, ANewPlayerIsLevelOneWithAnEmptyBarAndOnePointOnTheFirstSkill) {
  EXPECT_EQ(BarText(), "LEVEL 1");
  EXPECT_EQ(levels().slider->maxValue(), 10.0f);
  EXPECT_EQ(levels().slider->value(), 0.0f);
  EXPECT_EQ(skills().xpAmountTxt->text, "1");
  // A skill is selected without any tap, which is why later tests can press the upgrade button
  // straight away.
  EXPECT_EQ(skills().skillBtn.get(), &CardOf(Skilltype::DamageInc));
  EXPECT_TRUE(CardOf(Skilltype::DamageInc).glow->activeSelf());
  EXPECT_FALSE(CardOf(Skilltype::MPSpeed).glow->activeSelf());
  EXPECT_EQ(skills().detailsTxt->text, "Your units deal more damage.");
  for (SkillBtn* card : panels.skills->GetComponentsInChildren<SkillBtn>(true)) EXPECT_EQ(card->levelTxt->text, "0");
}

// The thresholds listed below fit 10 x (level² + level - 1): level 3 gives 10 x 11 = 110. The
// points fit 2 x (level / 5 + 1) in whole numbers: level 9 gives 2 x 2 = 4, level 10 gives 2 x 3 =
// 6.
struct ThresholdCase {
  int level;   // the player level
  int need;    // experience that raises it
  int points;  // skill points the level-up pays
};

TEST_F(SkillsTest, EachLevelRisesAtItsThresholdAndPaysItsPoints) {
  // Rows must rise by level, because all of them run on one player and AtLevel cannot go back.
  // After the row for level 5 the player is at 6, and the row for 9 climbs the rest.
  const std::vector<ThresholdCase> cases{
      {1, 10, 2}, {2, 50, 2}, {3, 110, 2}, {4, 190, 2}, {5, 290, 4}, {9, 890, 4}, {10, 1090, 6}, {15, 2390, 8},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.level);
    AtLevel(c.level);
    // Points add up from row to row, so the payment is measured against the count just before the
    // gain.
    int before = store().GetXp();
    // Halves are exact in a float, so need - 0.5 plus 0.5 meets the threshold exactly: 9.5 + 0.5 =
    // 10. This pins the comparison as "reached", not "passed".
    levels().AddExp(static_cast<float>(c.need) - 0.5f);
    EXPECT_EQ(store().GetLevel(), c.level) << "just below the threshold";
    EXPECT_EQ(levels().slider->maxValue(), static_cast<float>(c.need));
    levels().AddExp(0.5f);
    EXPECT_EQ(Stored().level, c.level + 1);
    EXPECT_EQ(Stored().Exp, 0.0f);
    EXPECT_EQ(Stored().Xp, before + c.points);
    EXPECT_EQ(BarText(), "LEVEL " + std::to_string(c.level + 1));
    EXPECT_EQ(skills().xpAmountTxt->text, std::to_string(before + c.points)) << "the count redraws at once";
  }
}

TEST_F(SkillsTest, AKillsExperienceCollectsOnTheBarUntilTheLevelRises) {
  for (int kill = 0; kill < 4; ++kill) levels().AddExp(2.0f);
  EXPECT_EQ(Stored().Exp, 8.0f);
  EXPECT_EQ(levels().slider->value(), 8.0f);
  levels().AddExp(1.0f);
  levels().AddExp(1.0f);  // 9 + 1: exactly the threshold of level 1
  EXPECT_EQ(Stored().level, 2);
  EXPECT_EQ(Stored().Exp, 0.0f);
  // The starting point plus the two that level 1 pays.
  EXPECT_EQ(Stored().Xp, 3);
  EXPECT_EQ(levels().slider->maxValue(), 50.0f);
  EXPECT_EQ(levels().slider->value(), 0.0f);
}

TEST_F(SkillsTest, AFractionalKillRewardKeepsItsFractionAcrossALevelUp) {
  // 20.4 - 10 leaves 10.4, well below the 50 that level 2 needs. The checks on the remainder allow
  // for float rounding in that subtraction.
  levels().AddExp(20.4f);  // a kill at wave 10 with five levels of ExPerKill
  EXPECT_EQ(Stored().level, 2);
  EXPECT_FLOAT_EQ(Stored().Exp, 10.4f);
  EXPECT_FLOAT_EQ(levels().slider->value(), 10.4f);
}

TEST_F(SkillsTest, ABigGainRaisesOneLevelAndTheExcessRaisesTheNextAtTheFollowingGain) {
  // 60 - 10 leaves 50, which already meets the threshold of level 2, yet one call to AddExp raises
  // one level at most. The leftover waits in the store until the next gain.
  levels().AddExp(60.0f);
  EXPECT_EQ(Stored().level, 2);
  EXPECT_EQ(Stored().Exp, 50.0f);
  EXPECT_EQ(Stored().Xp, 3);
  // 50 + 0.5 passes the 50 of level 2, leaving 0.5 and paying two more points: 1 + 2 + 2 = 5.
  levels().AddExp(0.5f);
  EXPECT_EQ(Stored().level, 3);
  EXPECT_EQ(Stored().Exp, 0.5f);
  EXPECT_EQ(Stored().Xp, 5);
  EXPECT_EQ(BarText(), "LEVEL 3");
}

TEST_F(SkillsTest, ALevelUpStillPaysItsPointsInASceneWithoutTheSkillPanel) {
  // The frame after Destroy lets the removal finish and clear SkillManager::Instance. From then on
  // skills() must not be called, since it dereferences that pointer.
  skills().gameObject().world().Destroy(&skills().gameObject());
  h->Step();
  ASSERT_EQ(SkillManager::Instance, nullptr);
  levels().AddExp(10.0f);
  EXPECT_EQ(Stored().level, 2);
  EXPECT_EQ(Stored().Xp, 3);
}

TEST_F(SkillsTest, TheBarRedrawsOnTheStoresChangesAndOnTheLanguage) {
  store().SetExp(7.0f);  // experience changes raise no event of their own
  EXPECT_EQ(levels().slider->value(), 0.0f);
  // The coin itself does not matter: it is a change that does raise an event, and the bar then
  // reads the experience again as well.
  store().AddCoin(1);
  EXPECT_EQ(levels().slider->value(), 7.0f);
  // No frame is stepped after choosing a language, so the redraw has to happen within the call.
  LanguageManager::Instance->LocaleSelected(std::string_view("Deutsch"));
  EXPECT_EQ(BarText(), "STUFE 1");
  LanguageManager::Instance->LocaleSelected(std::string_view("Français"));
  EXPECT_EQ(BarText(), "NIVEAU 1");
}

TEST_F(SkillsTest, TheBarFollowsTheStoreAgainAfterItWasHiddenAndShown) {
  // The value stored while hidden differs from the one stored after showing. A bar that merely
  // redrew on being shown would stop at 4; reaching 6 proves that it listens to the store again.
  panels.levelBar->SetActive(false);
  store().SetExp(4.0f);
  store().AddCoin(1);
  panels.levelBar->SetActive(true);
  store().SetExp(6.0f);
  store().AddCoin(1);
  EXPECT_EQ(levels().slider->value(), 6.0f);
}

// The rows follow 0.4% per level with a top level of 25: level 7 gives 2.8% now and 3.2% next.
// UnitCoolDown counts downwards, so its bonus carries a minus. At 25 there is no next value and
// the button closes.
struct BonusCase {
  Skilltype type;    // the selected skill
  int level;         // its stored level
  const char* now;   // the bonus shown now
  const char* next;  // the bonus shown for the next level
  bool open;         // the upgrade button is interactable
};

TEST_F(SkillsTest, TheDetailAreaShowsTheBonusNowAndAfterTheNextLevel) {
  // UnitCoolDown appears twice, at 5 and then at 25, in the rising order that SetSkillLevel needs.
  const std::vector<BonusCase> cases{
      {Skilltype::DamageInc, 0, "+0%", "+0.4%", true},      {Skilltype::GoldPerKill, 7, "+2.8%", "+3.2%", true},
      {Skilltype::UnitCoolDown, 5, "-2%", "-2.4%", true},   {Skilltype::MPSpeed, 24, "+9.6%", "+10%", true},
      {Skilltype::MPStorage, 25, "+10%", "MAX", false},     {Skilltype::UnitCoolDown, 25, "-10%", "MAX", false},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(std::string(SkillBtn::Name(c.type)) + " " + std::to_string(c.level));
    SetSkillLevel(c.type, c.level);
    skills().SetSkill(&CardOf(c.type));
    EXPECT_EQ(skills().curvalTxt->text, c.now);
    EXPECT_EQ(skills().nexvalTxt->text, c.next);
    EXPECT_EQ(skills().upgradeBtn->interactable, c.open);
    EXPECT_EQ(CardOf(c.type).levelTxt->text, std::to_string(c.level));
  }
}

TEST_F(SkillsTest, TappingACardSelectsItsSkill) {
  // Stored before the tap, so the texts checked below must come from the store at selection: 3 x
  // 0.4% = 1.2%.
  SetSkillLevel(Skilltype::GoldPerColony, 3);
  Tap(*CardOf(Skilltype::GoldPerColony).button);
  EXPECT_EQ(skills().skillBtn.get(), &CardOf(Skilltype::GoldPerColony));
  EXPECT_TRUE(CardOf(Skilltype::GoldPerColony).glow->activeSelf());
  EXPECT_FALSE(CardOf(Skilltype::DamageInc).glow->activeSelf());
  EXPECT_EQ(skills().detailsTxt->text, "Your colonies fill the bank faster.");
  EXPECT_EQ(skills().curvalTxt->text, "+1.2%");
  EXPECT_EQ(CardOf(Skilltype::GoldPerColony).levelTxt->text, "3");
}

TEST_F(SkillsTest, ARaiseSpendsAPointLogsItCountsTheMissionAndPlaysTheUpgrade) {
  Tap(*CardOf(Skilltype::ExPerKill).button);
  // Cleared after choosing the card, so that the count covers the raise alone.
  output.ClearPlays();
  int skillChanges = 0;
  store().ChangedSkillLevel.Subscribe([&](engine::Object*) { ++skillChanges; });
  Tap(*skills().upgradeBtn);
  EXPECT_EQ(StoredSkill(Skilltype::ExPerKill), 1);
  EXPECT_EQ(Stored().Xp, 0);
  EXPECT_EQ(skillChanges, 1);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::levelup1Skill1Time), 1);
  EXPECT_EQ(Played("upgrade"), 1);
  // Stops the test here if nothing was logged, since the lines below index the first event.
  // std::get would also throw if the value held another type than a string.
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "upgrade_skill");
  EXPECT_EQ(analytics.events[0].parameter, "skill");
  EXPECT_EQ(std::get<std::string>(analytics.events[0].value), "ExPerKill");
  EXPECT_EQ(skills().xpAmountTxt->text, "0");
  EXPECT_EQ(skills().curvalTxt->text, "+0.4%");
  EXPECT_EQ(CardOf(Skilltype::ExPerKill).levelTxt->text, "1");
}

TEST_F(SkillsTest, ARaiseWithoutPointsChangesNothingAndTheButtonStaysOpen) {
  SetPoints(0);
  SaveData before = Stored();
  output.ClearPlays();
  Tap(*skills().upgradeBtn);
  EXPECT_EQ(Stored().skills, before.skills);
  EXPECT_EQ(Stored().Xp, 0);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_EQ(Played("upgrade"), 0);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::levelup1Skill1Time), 0);
  // Whether the button is open depends on the skill's level, not on the points: it closes at level
  // 25, not at a balance of zero. Refusing the raise is therefore up to the upgrade itself.
  EXPECT_TRUE(skills().upgradeBtn->interactable);
  EXPECT_EQ(skills().curvalTxt->text, "+0%");
}

TEST_F(SkillsTest, TheLastLevelEndsTheSkillAndFurtherPointsStayUnspent) {
  SetSkillLevel(Skilltype::MPSpeed, 24);
  SetPoints(3);
  // The language changes before the skill is shown, so the "MÁX" below proves that this word is
  // translated too.
  LanguageManager::Instance->LocaleSelected(std::string_view("Español"));
  skills().SetSkill(&CardOf(Skilltype::MPSpeed));
  skills().Upgrade();
  EXPECT_EQ(StoredSkill(Skilltype::MPSpeed), 25);
  EXPECT_EQ(Stored().Xp, 2);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(std::get<std::string>(analytics.events[0].value), "MPSpeed");
  EXPECT_EQ(skills().curvalTxt->text, "+10%");
  EXPECT_EQ(skills().nexvalTxt->text, "MÁX");
  EXPECT_FALSE(skills().upgradeBtn->interactable);

  skills().Upgrade();  // the tutorial calls it whatever the button says
  // The limit holds inside Upgrade and not just on the closed button: level, points and log all
  // stay as the first call left them.
  EXPECT_EQ(StoredSkill(Skilltype::MPSpeed), 25);
  EXPECT_EQ(Stored().Xp, 2);
  EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(SkillsTest, PointsEarnedWhileThePanelIsClosedShowWhenItOpens) {
  panels.skills->SetActive(false);
  // Unlike in the test without the skill panel, the manager still exists here but is inactive. The
  // level-up pays 2 on top of 1, and opening the panel has to fetch the new count.
  levels().AddExp(10.0f);
  panels.skills->SetActive(true);
  h->Step();
  EXPECT_EQ(skills().xpAmountTxt->text, "3");
}

}  // namespace
