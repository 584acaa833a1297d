#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "core/LanguageManager.h"
#include "rewards/DailyEventButton.h"
#include "rewards/DailyEventDatButton.h"
#include "rewards/RewardNotificationIconManager.h"
#include "rewards/RewardsFixture.h"
#include "support/RecordingWebLinks.h"

#include <spdlog/fmt/fmt.h>

namespace {

using Mission = DailyEventManager::DailyEvent;
using Day = DailyEventManager::dayType;
using Slots = std::vector<std::optional<DailyEventManager::EventData>>;

using wgtest::kServiceNow;
constexpr const char* kYoutube = "https://example.org/wallguard-videos";

// A slot drawn on day 1 at wave 1 with a target of 1.
DailyEventManager::EventData Slot(Mission kind, int claimed) {
  std::string text(DailyEventManager::DescriptionTemplate(kind));
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "1");
  return {kind, claimed, 64, 1, text};
}

// The start scene's rewards, with a link for the video mission, seen from the missions' side.
class MissionsTest : public wgtest::RewardsTest {
 protected:
  explicit MissionsTest(std::vector<wgtest::FakeTimeService::Answer> answers = {{200, wgtest::kServiceAnswer}})
      : RewardsTest(std::move(answers), {{"youtubeUrl", kYoutube}}) {}

  /// The stored streak as a player left it: its start `hoursAgo` before the service's now and
  /// the record of streak day `day` with `slots`.
  void Seed(double hoursAgo, int day, Slots slots, int waveLevel = 1) {
    SaveSerial& store = StartStore();
    for (int w = 1; w < waveLevel; ++w) store.AddWaveLevel();
    store.SetLastEventRewadCollectStartDate(kServiceNow.AddSeconds(-hoursAgo * 3600.0));
    DailyEventManager::EventSave record = DailyEventManager::GetNewSaveEvent(day);
    record.dailyEvent = std::move(slots);
    store.SetEventRewardCollectDays(record);
    h.reset();
  }

  /// Starts the game and, unless told otherwise, runs until the missions' day is known.
  void Open(bool altStore = false, bool waitForDay = true, bool languages = false) {
    OpenScene(altStore, languages);
    panel = menu.missions;
    if (waitForDay) ASSERT_TRUE(h->StepUntilReal([] { return missions().GetIsLoad(); }));
  }
  /// Opens the reward menu on its missions tab; before the clock has answered, when the menu
  /// keeps its tabs hidden, shows the tab itself so that the rows can be looked at.
  void ShowPanel() {
    menu.overlay->SetActive(true);
    h->Step(2);
    if (DailyReward::Instance->GetIsLoad()) Tap(*menu.missionsTab);
    else panel.tab->SetActive(true);
    h->Step(2);
  }
  void HidePanel() { menu.overlay->SetActive(false); }
  static DailyEventManager& missions() { return *DailyEventManager::Instance; }
  const Slots& StoredSlots() {
    static const Slots none;
    const auto& record = store().GetEventRewardCollectDays();
    return record.dailyEvent ? *record.dailyEvent : none;
  }
  // Hours between the stored streak start and the service's now.
  double StartHoursAgo() {
    return static_cast<double>(kServiceNow.Ticks() - store().GetLastEventRewadCollectStartDate().Ticks()) /
           static_cast<double>(DateTime::TicksPerHour);
  }

  scenes::MissionsPanel panel;      // the reward menu's missions tab
};

class MissionsWithoutClock : public MissionsTest {
 protected:
  MissionsWithoutClock() : MissionsTest({{500, wgtest::kServiceAnswer}}) {}
};

// A time service that fails once, then answers a second later.
class MissionsWithLateClock : public MissionsTest {
 protected:
  MissionsWithLateClock() : MissionsTest({{500, "busy"}, {200, wgtest::kServiceAnswer}}) {}
};

TEST_F(MissionsWithoutClock, NothingIsDrawnOrMarkedUntilTheTimeServiceAnswers) {
  Open(false, false);
  ShowPanel();
  h->StepSeconds(2.5);
  EXPECT_FALSE(missions().GetIsLoad());
  for (const auto& slot : StoredSlots()) EXPECT_FALSE(slot.has_value());
  EXPECT_EQ(panel.rows[0]->description->text, "Waiting for the clock...");
  EXPECT_FALSE(panel.days[0]->collectImage->activeSelf());
  EXPECT_EQ(panel.days[0]->text->text, "");
  DailyEventManager::AddEventVal(Mission::win3waves, 1);  // counting still works; nothing draws
  h->Step(2);
  EXPECT_EQ(panel.rows[0]->description->text, "Waiting for the clock...");
}

TEST_F(MissionsWithLateClock, TheRowsWaitForTheClockWithTheirButtonsOffThenComeAlive) {
  wgtest::RecordingWebLinks browser;
  Seed(1, 0, {Slot(Mission::visitYoutube, 0), Slot(Mission::win3waves, 0), Slot(Mission::use1Ability, 0)});
  DailyEventManager::AddEventVal(Mission::win3waves, 1);  // ready to claim once the day is known
  Open(false, false, true);
  LanguageManager::Instance->LocaleSelected("Deutsch");
  ShowPanel();
  ASSERT_FALSE(missions().GetIsLoad());
  for (DailyEventButton* row : panel.rows) {
    EXPECT_EQ(row->description->text, "Warte auf die Uhrzeit...");
    EXPECT_FALSE(row->button->interactable);
    EXPECT_FALSE(row->urlClickBtn->interactable);
  }
  Tap(*panel.rows[1]->button);
  Tap(*panel.rows[0]->urlClickBtn);
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_EQ(StoredSlots()[1]->inComplete, 0);

  ASSERT_TRUE(h->StepUntilReal([] { return missions().GetIsLoad(); }));
  h->Step(2);
  EXPECT_TRUE(panel.rows[0]->urlClickBtn->interactable);
  EXPECT_TRUE(panel.rows[1]->button->interactable);
  EXPECT_FALSE(panel.rows[2]->button->interactable);  // not reached yet
  EXPECT_EQ(panel.rows[2]->description->text, "Setze eine Fähigkeit ein");
  Tap(*menu.missionsTab);  // the menu opens on the login reward once the clock has answered
  Tap(*panel.rows[0]->urlClickBtn);
  EXPECT_EQ(browser.opened, std::vector<std::string>{kYoutube});
}

TEST_F(MissionsTest, TheStreakGoesOnAfterAFullyClaimedDayAndStartsAgainOtherwise) {
  struct Case {
    const char* what;
    double hoursAgo;   // stored start, before now
    int recordDay;     // stored record's day
    Slots slots;       // stored record's slots
    Day expected;      // today's streak day
    bool newStart;     // the start moved to now
  };
  const Slots claimed = {Slot(Mission::win3waves, 1), Slot(Mission::use1Ability, 1), Slot(Mission::winPvp, 1)};
  const Slots oneOpen = {Slot(Mission::win3waves, 1), Slot(Mission::use1Ability, 0), Slot(Mission::winPvp, 1)};
  const Case cases[] = {
      {"a new player", -1, 0, Slots(3), Day::day1, true},
      {"day 2 claimed, 30 h into it", 54, 1, claimed, Day::day3, false},
      {"day 2 with one open, 30 h into it", 54, 1, oneOpen, Day::day1, true},
      {"day 2 never drawn, 25 h into it", 49, 1, Slots(3), Day::day3, false},
      {"day 1 claimed, 50 h into it", 50, 0, claimed, Day::day1, true},
      {"day 7 claimed, on the next day", 24 * 6 + 25, 6, claimed, Day::day1, true},
      {"day 1 with one open, 5 h into it", 5, 0, oneOpen, Day::day1, false},
      {"day 4 with one open, 2 h into it", 74, 3, oneOpen, Day::day4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshPrefs();
    if (c.hoursAgo >= 0) Seed(c.hoursAgo, c.recordDay, c.slots);
    Open();
    EXPECT_EQ(missions().GetCurrentdayType(), c.expected);
    if (c.newStart) {
      EXPECT_NEAR(StartHoursAgo(), 0.0, 0.01);
      EXPECT_EQ(store().GetEventRewardCollectDays().day, 0);
      // The new day's missions, drawn as soon as the menu runs, are all open.
      for (const auto& slot : StoredSlots()) EXPECT_EQ(slot.value().inComplete, 0);
    } else {
      EXPECT_DOUBLE_EQ(StartHoursAgo(), c.hoursAgo);
    }
    // The countdown runs to the end of the current 24-hour period.
    double hoursLeft = static_cast<double>(missions().GetTime()) / static_cast<double>(DateTime::TicksPerHour);
    double intoPeriod = c.newStart ? 0.0 : std::fmod(c.hoursAgo, 24.0);
    EXPECT_NEAR(hoursLeft, 24.0 - intoPeriod, 0.01);
  }
}

TEST_F(MissionsTest, ANewDayDrawsThreeMissionsAndSetsTheirCountersBack) {
  for (int k = 0; k < DailyEventManager::kDailyEventCount; ++k) {
    DailyEventManager::AddEventVal(static_cast<Mission>(k), 5);
  }
  Open();
  ShowPanel();
  std::set<Mission> drawn;
  for (const auto& slot : StoredSlots()) {
    ASSERT_TRUE(slot.has_value());
    drawn.insert(slot->dailyEvent);
    EXPECT_EQ(slot->amount, 64);  // wave 1, day 1
    EXPECT_EQ(slot->inComplete, 0);
    EXPECT_EQ(DailyEventManager::GetEventCurrentVal(slot->dailyEvent), 0);
  }
  EXPECT_EQ(drawn.size(), 3u);
  for (int k = 0; k < DailyEventManager::kDailyEventCount; ++k)
    if (!drawn.count(static_cast<Mission>(k))) EXPECT_EQ(DailyEventManager::GetEventCurrentVal(static_cast<Mission>(k)), 5);
  // The rows show the slots; opening the panel again draws nothing new.
  Slots before = StoredSlots();
  HidePanel();
  ShowPanel();
  EXPECT_EQ(StoredSlots(), before);
}

TEST_F(MissionsTest, TheDailyFactorGrowsWithTheWaveLevelAndTheStreakDay) {
  struct Case { int wave; Day day; int factor; };
  const Case cases[] = {{1, Day::day1, 1}, {1, Day::day5, 1}, {1, Day::day6, 2}, {1, Day::day7, 2},
                        {10, Day::day3, 4}, {50, Day::day7, 15}};
  int wave = 1;
  Open();
  for (const Case& c : cases) {
    while (wave < c.wave) {
      store().AddWaveLevel();
      ++wave;
    }
    missions().currentday = c.day;
    EXPECT_EQ(missions().GetIncreaceFacter(), c.factor) << "wave " << c.wave << " day " << static_cast<int>(c.day);
    EXPECT_EQ(missions().GetDailyEventAmount(Mission::win3waves), 64 * c.factor);
    // The counted targets and their texts follow the factor; the fixed ones do not.
    EXPECT_EQ(missions().GetDailyEventDescription(Mission::earn1000Gold), fmt::format("Earn {} golds.", 1000 * c.factor));
    EXPECT_EQ(missions().GetDailyEventCompleteCount(Mission::kill100Zombies), 30 * c.factor);
    EXPECT_EQ(missions().GetDailyEventCompleteCount(Mission::win3waves), 3);
  }
}

TEST_F(MissionsTest, ARunDrawsEveryKindOnceBeforeAnyAgainAndTheAltStoreNeverTheRating) {
  for (bool altStore : {true, false}) {
    SCOPED_TRACE(altStore ? "alternative store" : "main store");
    FreshPrefs();
    Open(altStore);
    std::set<Mission> firstNine;
    // Twelve days' draws in one run (the first drawn by the menu at its start): nine days use
    // up the kinds, then the draws start over.
    for (int day = 0; day < 12; ++day) {
      if (day > 0) store().SetEventRewardCollectDays(DailyEventManager::GetNewSaveEvent());
      std::set<Mission> today;
      for (int i = 0; i < 3; ++i) {
        Mission kind = missions().GetDailyEvent(i).dailyEvent;
        today.insert(kind);
        if (day < 9) firstNine.insert(kind);
        if (altStore) EXPECT_NE(kind, Mission::rateGame);
      }
      EXPECT_EQ(today.size(), 3u) << "day " << day + 1;
    }
    EXPECT_EQ(firstNine.size(), 27u);
  }
}

TEST_F(MissionsTest, ProgressFillsTheRowAndAClaimPaysOnce) {
  Seed(1, 0, {Slot(Mission::kill20Slime, 0), Slot(Mission::win3waves, 0), Slot(Mission::use1Ability, 0)});
  Open();
  ShowPanel();
  DailyEventButton& row = *panel.rows[0];
  EXPECT_EQ(row.description->text, "Kill 1 slime.");
  EXPECT_EQ(row.completeBarText->text, "0/1");
  EXPECT_FALSE(row.button->enabled());

  DailyEventManager::AddEventVal(Mission::kill20Slime, 45);  // past the target, still counted
  h->Step(2);
  EXPECT_EQ(row.completeBarText->text, "45/1");
  EXPECT_EQ(row.description->text, "Completed");
  EXPECT_TRUE(row.button->enabled());
  EXPECT_TRUE(row.button->interactable);
  EXPECT_TRUE(row.completeimage->activeSelf());
  EXPECT_EQ(menu.badges->ReadyEvents(), std::vector<engine::GameObject*>{&row.gameObject()});

  int coins = store().GetCoin();
  int earned = DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold);
  Tap(*row.button);
  Tap(*row.button);
  EXPECT_EQ(PopupAmounts(), std::vector<std::string>{"64"});
  EXPECT_TRUE(menu.popup->activeSelf());
  EXPECT_EQ(store().GetCoin(), coins + 64);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), earned + 64);  // a claim is earned coins
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "Kill 1 slime.");
  EXPECT_EQ(analytics.events[0].parameter, "day");
  EXPECT_EQ(std::get<std::string>(analytics.events[0].value), "day1");
  EXPECT_EQ(Stored().eventRewardCollectDays->dailyEvent->at(0)->inComplete, 1);
  EXPECT_EQ(row.description->text, "Completed");
  EXPECT_EQ(row.coinTxt->text, "64");
  EXPECT_FALSE(row.button->interactable);
  EXPECT_FALSE(row.completeimage->activeSelf());
  EXPECT_FALSE(row.slider->gameObject().activeSelf());
  EXPECT_FALSE(row.urlClickBtn->gameObject().activeSelf());
  EXPECT_TRUE(menu.badges->ReadyEvents().empty());
}

TEST_F(MissionsTest, HiddenRowsRedrawOnEveryCountedProgress) {
  Seed(1, 0, {Slot(Mission::win3waves, 0), Slot(Mission::use1Ability, 0), Slot(Mission::winPvp, 0)});
  Open();
  ShowPanel();
  HidePanel();
  EXPECT_EQ(panel.rows[0]->completeBarText->text, "0/1");
  store().AddWaveLevel();
  EXPECT_EQ(panel.rows[0]->completeBarText->text, "1/1");
  EXPECT_EQ(panel.rows[1]->completeBarText->text, "0/1");
}

TEST_F(MissionsTest, AMissionReadyBeforeTheMenuWasEverOpenedLightsTheBadges) {
  Seed(1, 0, {Slot(Mission::win3waves, 0), Slot(Mission::use1Ability, 0), Slot(Mission::winPvp, 0)});
  Open();
  h->Step(2);
  ASSERT_FALSE(menu.overlay->activeSelf());
  EXPECT_FALSE(menu.badges->dailyEvent->activeSelf());
  store().AddWaveLevel();  // a won wave: the first mission is done
  EXPECT_TRUE(menu.badges->dailyEvent->activeSelf());
  EXPECT_TRUE(menu.badges->rewardMainMenu->activeSelf());
  EXPECT_EQ(menu.badges->ReadyEvents(), std::vector<engine::GameObject*>{&panel.rows[0]->gameObject()});
}

TEST_F(MissionsTest, ALinkRowOpensItsPageOncePerClickAndCountsOne) {
  wgtest::RecordingWebLinks browser;
  Seed(1, 0, {Slot(Mission::visitYoutube, 0), Slot(Mission::win3waves, 0), Slot(Mission::visitDiscord, 0)});
  Open();
  ShowPanel();
  for (int i = 0; i < 3; ++i) DailyEventManager::AddEventVal(Mission::win3waves, 0);  // redraws
  DailyEventButton& row = *panel.rows[0];
  EXPECT_TRUE(row.urlClickBtn->gameObject().activeSelf());
  EXPECT_FALSE(row.slider->gameObject().activeSelf());
  output.ClearPlays();
  Tap(*row.urlClickBtn);
  EXPECT_EQ(browser.opened, std::vector<std::string>{kYoutube});
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::visitYoutube), 1);
  ASSERT_EQ(output.plays().size(), 1u) << "the click sounds like every button's";
  EXPECT_EQ(output.plays()[0].clip, "click");
  EXPECT_TRUE(row.button->interactable);
  // A link mission without a link in the settings is a counted row.
  EXPECT_TRUE(panel.rows[2]->slider->gameObject().activeSelf());
  EXPECT_FALSE(panel.rows[2]->urlClickBtn->gameObject().activeSelf());
}

TEST_F(MissionsTest, TheDayMarkersMarkTodayAndTheDaysBefore) {
  Seed(50, 2, Slots(3));
  Open();
  ShowPanel();
  ASSERT_EQ(missions().GetCurrentdayType(), Day::day3);
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(panel.days[static_cast<std::size_t>(d)]->text->text, "Day " + std::to_string(d + 1));
    EXPECT_EQ(panel.days[static_cast<std::size_t>(d)]->collectImage->activeSelf(), d <= 2) << "day " << d + 1;
  }
}

TEST_F(MissionsTest, RowsAndMarkersSpeakThePlayersLanguageWithTheCountFilledIn) {
  Seed(50, 2, {Slot(Mission::kill20Slime, 0), Slot(Mission::win3waves, 1), Slot(Mission::use1Ability, 0)});
  Open(false, true, true);
  LanguageManager::Instance->LocaleSelected("Deutsch");
  ShowPanel();
  EXPECT_EQ(panel.rows[0]->description->text, "Töte 1 Schleime.");
  EXPECT_EQ(panel.rows[1]->description->text, "Erledigt");
  EXPECT_EQ(panel.rows[2]->description->text, "Setze eine Fähigkeit ein");
  EXPECT_EQ(panel.days[2]->text->text, "Tag 3");
  LanguageManager::Instance->LocaleSelected("Français");
  EXPECT_EQ(panel.days[2]->text->text, "Jour 3");  // the markers follow at once; rows on their next redraw
  EXPECT_TRUE(panel.days[2]->collectImage->activeSelf());
}

TEST_F(MissionsTest, PausingSchedulesTheRemindersForTheNextPeriodWhileTheSwitchIsOn) {
  struct Case { std::optional<int> reminderSwitch; bool sent; };
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reminderSwitch ? std::to_string(*c.reminderSwitch) : "never set");
    FreshPrefs();
    phone.scheduled.clear();
    Seed(5, 0, Slots(3));
    if (c.reminderSwitch) prefs->SetInt(DailyEventManager::kReminderSwitchKey, *c.reminderSwitch);
    Open();
    auto before = std::chrono::system_clock::now();
    h->Pause();
    h->Resume();
    h->Pause();
    std::vector<platform::LocalNotifications::Notification> reminders;
    for (const auto& [id, n] : phone.scheduled)
      if (n.title == DailyEventManager::kReminderTitle) reminders.push_back(n);
    ASSERT_EQ(reminders.size(), c.sent ? 1u : 0u);  // the newest replaces the older one
    if (c.sent) {
      EXPECT_EQ(reminders[0].text, DailyEventManager::kReminderText);
      auto in = std::chrono::duration<double, std::ratio<3600>>(reminders[0].fireTime - before).count();
      EXPECT_NEAR(in, 19.0, 0.05);
    }
  }
}

}  // namespace
