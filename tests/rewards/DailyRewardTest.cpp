// The seven-day login reward: the rewards by wave level, the streak in network time, claims
// through the day buttons with their popup rows and analytics, the countdown, the tabs and the
// reminder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "art/Art.h"
#include "core/ChangeTxtColour.h"
#include "core/LanguageManager.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardNotificationIconManager.h"
#include "rewards/RewardsFixture.h"

namespace {

using Day = DailyReward::dayType;
using Type = DailyReward::rewardType;
using wgtest::kServiceNow;

int AbilityCharges() {
  int total = 0;
  for (int k = 0; k < 6; ++k) total += SaveSerial::Instance->GetAbilityAmount(static_cast<AbilityKind>(k));
  return total;
}

class DailyRewardTest : public wgtest::RewardsTest {
 protected:
  /// The stored streak as a player left it: its start `hoursAgo` before the service's now and
  /// `claimed` days claimed in it, at `waveLevel`.
  void Seed(double hoursAgo, int claimed, int waveLevel = 1) {
    SaveSerial& s = StartStore();
    for (int w = 1; w < waveLevel; ++w) s.AddWaveLevel();
    s.SetLastRewadCollectStartDate(kServiceNow.AddSeconds(-hoursAgo * 3600.0));
    s.SetRewardCollectDays(claimed);
    h.reset();
  }
  /// Starts the game and runs until the day is known, the menu open on its login-reward tab.
  void Open(bool languages = false) {
    OpenScene(false, languages);
    ASSERT_TRUE(WaitForTheDay());
    menu.overlay->SetActive(true);
    h->Step(3);
  }
  static DailyReward& daily() { return *DailyReward::Instance; }
  RewardButton& DayButton(Day d) { return *menu.days[static_cast<std::size_t>(d)]; }
  double StartHoursAgo() {
    return static_cast<double>(kServiceNow.Ticks() - store().GetLastRewadCollectStartDate().Ticks()) /
           static_cast<double>(DateTime::TicksPerHour);
  }
};

TEST(RewardMap, GrowsWithTheRootOfTheWaveLevelAndCapsTheGemsAndAbilitiesAt100) {
  struct Case { int wave; int coins; int early; int late; };  // day 1's coins, capped(1.5), capped(1.2)
  const Case cases[] = {{1, 101, 1, 1}, {10, 319, 2, 2}, {25, 505, 4, 4}, {100, 1010, 8, 9}, {15000, 12369, 100, 100},
                        {40000, 20200, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    auto map = DailyReward::RewardMapFor(c.wave);
    const std::vector<std::pair<Day, DailyReward::Reward>> expected = {
        {Day::day1, {c.coins, Type::coin}}, {Day::day2, {c.early, Type::gem}},   {Day::day3, {c.early, Type::ability}},
        {Day::day4, {c.late, Type::gem}},   {Day::day5, {c.late, Type::ability}}, {Day::day6, {c.late, Type::gem}},
        {Day::day7, {c.late, Type::all}}};
    ASSERT_EQ(map.size(), 7u);
    for (const auto& [day, reward] : expected) EXPECT_EQ(map.at(day), reward) << DailyReward::DayName(day);
  }
}

TEST_F(DailyRewardTest, TheStreakGoesOnWithEachClaimedDayAndStartsAgainAfterAMissedOne) {
  struct Case {
    const char* what;
    double hoursAgo;  // stored start, before now (negative: after now; NaN-free "new player" below)
    int claimed;      // days claimed in the stored streak
    Day today;        // the day worked out
    bool collected;   // today's reward shows as claimed
    bool newStart;    // the start moved to now and the claims to 0
  };
  const Case cases[] = {
      {"a new player", 1e9, 0, Day::day1, false, true},
      {"day 1 claimed, 5 h into it", 5, 1, Day::day1, true, false},
      {"day 1 claimed, 30 h after the start", 30, 1, Day::day2, false, false},
      {"day 1 not claimed, 30 h after the start", 30, 0, Day::day1, false, true},
      {"day 2 claimed, 3 days after the start", 73, 2, Day::day1, false, true},
      {"day 6 claimed, on day 7", 24 * 6 + 2, 6, Day::day7, false, false},
      {"day 7 claimed, on the next day", 24 * 7 + 2, 7, Day::day1, false, true},
      {"a start a day and more after now", -30, 0, Day::day1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshPrefs();
    if (c.hoursAgo < 1e8) Seed(c.hoursAgo, c.claimed);
    OpenScene(false, false);
    ASSERT_TRUE(WaitForTheDay());
    EXPECT_EQ(daily().GetCurrentdayType(), c.today);
    EXPECT_EQ(daily().GetIsCollected(), c.collected);
    if (c.newStart) {
      EXPECT_NEAR(StartHoursAgo(), 0.0, 0.01);
      EXPECT_EQ(store().GetRewardCollectDays(), 0);
    } else {
      EXPECT_DOUBLE_EQ(StartHoursAgo(), c.hoursAgo);
      EXPECT_EQ(store().GetRewardCollectDays(), c.claimed);
    }
    if (c.hoursAgo >= 0) {  // the countdown runs to the end of the current 24-hour period
      double hoursLeft = static_cast<double>(daily().GetTime()) / static_cast<double>(DateTime::TicksPerHour);
      EXPECT_NEAR(hoursLeft, 24.0 - (c.newStart ? 0.0 : std::fmod(c.hoursAgo, 24.0)), 0.01);
    }
  }
}

TEST_F(DailyRewardTest, TheDayButtonsOfferOnlyTodaysUnclaimedReward) {
  Seed(50, 2);  // day 3, days 1 and 2 claimed
  Open();
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    RewardButton& b = DayButton(static_cast<Day>(d));
    EXPECT_EQ(b.text->text, d < 2 ? "Collected" : "Day " + std::to_string(d + 1));
    EXPECT_EQ(b.button->interactable, d == 2);
    EXPECT_EQ(b.image->sprite, daily().GetRewardImage(static_cast<Day>(d)));
  }
  EXPECT_TRUE(DayButton(Day::day3).completeimage->activeSelf());
  EXPECT_EQ(DayButton(Day::day3).image->sprite, art::kMagicBolt);  // an ability day
}

TEST_F(DailyRewardTest, ANewPlayersFirstClaimPaysTheCoinsOnceWithOnePopupRowAndOneEvent) {
  Open();
  ASSERT_EQ(daily().GetCurrentdayType(), Day::day1);
  EXPECT_TRUE(menu.badges->dailyReward->activeSelf());
  int coins = store().GetCoin();
  RewardButton& first = DayButton(Day::day1);
  Tap(*first.button);
  Tap(*first.button);
  h->Step(2);
  EXPECT_EQ(store().GetCoin(), coins + 101);
  EXPECT_EQ(store().GetRewardCollectDays(), 1);
  EXPECT_EQ(PopupAmounts(), std::vector<std::string>{"101"});
  EXPECT_EQ(PopupPictures(), std::vector<std::string>{art::kCoin});
  EXPECT_TRUE(menu.popup->activeSelf());
  auto grants = analytics.Named(DailyReward::kAnalyticsEvent);
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0].parameter, "day");
  EXPECT_EQ(std::get<std::string>(grants[0].value), "day1");
  // Claimed for the rest of the period: the button says so and the badges are out.
  EXPECT_TRUE(daily().GetIsCollected());
  EXPECT_EQ(first.text->text, "Collected");
  EXPECT_FALSE(first.button->interactable);
  EXPECT_FALSE(first.completeimage->activeSelf());
  EXPECT_FALSE(menu.badges->dailyReward->activeSelf());
  // Opened again in the same period, the day still shows as claimed.
  h.reset();
  Open();
  EXPECT_TRUE(daily().GetIsCollected());
  EXPECT_EQ(DayButton(Day::day1).text->text, "Collected");
  EXPECT_FALSE(menu.badges->dailyReward->activeSelf());
}

TEST_F(DailyRewardTest, AbilityDaysDrawTheirChargesWithARowAndAGrantPerKindDrawn) {
  struct Case {
    const char* what;
    double hoursAgo;  // into the day
    int claimed;      // days before it
    int gems;         // the gems of the day
  };
  // At wave 6 the ability days draw 2 charges (root of 6 / 1.5) and day 7 also pays 2 gems.
  const Case cases[] = {{"day 3", 50, 2, 0}, {"day 7", 24 * 6 + 2, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshPrefs();
    analytics.events.clear();
    Seed(c.hoursAgo, c.claimed, 6);
    Open();
    const int charges = AbilityCharges(), gems = store().GetGem();
    const Day today = daily().GetCurrentdayType();
    Tap(*DayButton(today).button);
    h->Step(2);
    std::vector<std::string> amounts = PopupAmounts();
    std::size_t gemRows = c.gems > 0 ? 1 : 0;
    ASSERT_GE(amounts.size(), gemRows + 1);
    ASSERT_LE(amounts.size(), gemRows + 2);  // two draws: one kind or two
    if (gemRows) EXPECT_EQ(amounts.front(), std::to_string(c.gems));
    int drawn = 0;
    for (std::size_t i = gemRows; i < amounts.size(); ++i) drawn += std::stoi(amounts[i]);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(AbilityCharges(), charges + 2);
    EXPECT_EQ(store().GetGem(), gems + c.gems);
    EXPECT_EQ(analytics.Named(DailyReward::kAnalyticsEvent).size(), amounts.size()) << "one event per grant";
    EXPECT_EQ(store().GetRewardCollectDays(), static_cast<int>(today) + 1);
    EXPECT_TRUE(daily().GetIsCollected());
  }
}

TEST(RewardCountdown, ShowsHoursMinutesAndSecondsOfTheSpanInTwoDigits) {
  struct Case { std::int64_t ticks; const char* shown; };
  const Case cases[] = {
      {3 * DateTime::TicksPerHour + 5 * DateTime::TicksPerMinute + 9 * DateTime::TicksPerSecond, "Left: 03:05:09"},
      {23 * DateTime::TicksPerHour + 59 * DateTime::TicksPerMinute + 59 * DateTime::TicksPerSecond + 9'999'999,
       "Left: 23:59:59"},
      {DateTime::TicksPerDay + 10 * DateTime::TicksPerHour + 10 * DateTime::TicksPerSecond, "Left: 10:00:10"},
      {0, "Left: 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewardMenu::FormatCountdown("Left", c.ticks), c.shown);
}

TEST_F(DailyRewardTest, TheTabsSwitchColoursTitleAndCountdownAndFollowTheLanguage) {
  Seed(5, 1);  // day 1 claimed, 19 h left of it
  StartStore().SetLastEventRewadCollectStartDate(kServiceNow.AddSeconds(-2 * 3600.0));  // missions: 22 h left
  h.reset();
  Open(true);
  RewardMenu& m = *menu.menu;
  EXPECT_TRUE(m.rewadPanel->activeSelf());
  EXPECT_FALSE(m.eventPanel->activeSelf());
  EXPECT_EQ(m.titleText->text, "Daily Rewards");
  EXPECT_EQ(m.timetxt->text.substr(0, 28), "Daily reward refresh in: 18:");  // 19 h less a moment
  Tap(*menu.missionsTab);
  EXPECT_FALSE(m.rewadPanel->activeSelf());
  EXPECT_TRUE(m.eventPanel->activeSelf());
  EXPECT_EQ(m.titleText->text, "Daily Missions");
  EXPECT_EQ(m.eventBtn->txt->color, ChangeTxtColour::FromHex("FFDD00"));
  EXPECT_EQ(m.rewardBtn->txt->color, ChangeTxtColour::FromHex("FFFFFF"));
  h->Step(2);
  EXPECT_EQ(m.timetxt->text.substr(0, 30), "Daily missions refresh in: 21:");
  LanguageManager::Instance->LocaleSelected("Deutsch");
  h->Step(2);
  EXPECT_EQ(m.titleText->text, "Tägliche Missionen");
  EXPECT_EQ(m.timetxt->text.substr(0, 20), "Neue Missionen in: 2");
  Tap(*menu.rewardTab);
  EXPECT_EQ(m.rewardBtn->txt->color, ChangeTxtColour::FromHex("FFDD00"));
  EXPECT_EQ(m.eventBtn->txt->color, ChangeTxtColour::FromHex("FFFFFF"));
  EXPECT_EQ(DayButton(Day::day1).text->text, "Abgeholt");
  EXPECT_EQ(DayButton(Day::day4).text->text, "Tag 4");
}

// A time service that never answers: the menu keeps both tabs hidden and says why.
class RewardMenuWithoutClock : public wgtest::RewardsTest {
 protected:
  RewardMenuWithoutClock() : RewardsTest({{500, wgtest::kServiceAnswer}}) {}
};

TEST_F(RewardMenuWithoutClock, KeepsBothTabsHiddenAndSaysThatItCannotLoad) {
  OpenScene(false, false);
  menu.overlay->SetActive(true);
  h->StepSeconds(1.5);
  Tap(*menu.missionsTab);
  Tap(*menu.rewardTab);
  EXPECT_FALSE(menu.menu->rewadPanel->activeSelf());
  EXPECT_FALSE(menu.menu->eventPanel->activeSelf());
  EXPECT_EQ(menu.menu->timetxt->text, "Unable to load Reward panel");
  EXPECT_FALSE(DailyReward::Instance->GetIsLoad());
}

TEST_F(DailyRewardTest, PausingSchedulesTheReminderUntilTheSwitchIsTurnedOff) {
  Seed(5, 1);
  Open();
  ASSERT_TRUE(menu.reminder->isOn()) << "the switch is on for a new player";
  auto before = std::chrono::system_clock::now();
  h->Pause();
  h->Resume();
  auto reminders = phone.Titled(DailyReward::kReminderTitle);
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0].text, DailyReward::kReminderText);
  auto hours = std::chrono::duration<double, std::ratio<3600>>(reminders[0].fireTime - before).count();
  EXPECT_NEAR(hours, 19.0, 0.05);

  Tap(*menu.reminder);
  EXPECT_EQ(platform::Prefs().GetInt(DailyReward::kReminderSwitchKey, 1), 0);
  phone.nextId = 100;  // a reminder sent from now on would get a new id
  h->Pause();
  h->Resume();
  reminders = phone.Titled(DailyReward::kReminderTitle);
  ASSERT_EQ(reminders.size(), 1u) << "the one sent before stays; no new one";
  EXPECT_LT(phone.scheduled.rbegin()->first, 100);
}

}  // namespace

namespace {

TEST_F(DailyRewardTest, TheBadgesOfANewMenuSceneShowTheLoginRewardWorkedOutBefore) {
  Open();
  ASSERT_TRUE(menu.badges->dailyReward->activeSelf());
  LoadSceneAgain();  // back from another scene: the login reward is not worked out again
  h->Step(3);
  EXPECT_TRUE(menu.badges->isReward);
  EXPECT_TRUE(menu.badges->dailyReward->activeSelf());
}

}  // namespace
