#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "support/FakeTimeService.h"
#include "support/MachineZone.h"
#include "core/LanguageManager.h"
#include "core/NotificationConsole.h"
#include "core/PhoneNotifications.h"
#include "core/WorldTime.h"
#include "economy/BankGUI.h"
#include "economy/BankManager.h"
#include "economy/CoinManager.h"
#include "economy/MenuFixture.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/AnalyticsLogger.h"
#include "scenes/BankSetup.h"
#include "scenes/ServicesSetup.h"

namespace {

using namespace std::chrono_literals;

// The time service's clock: its answer, in minutes since 0001-01-01.
const double kServiceMinutes =
    static_cast<double>(DateTime(2024, 5, 1, 16, 20, 11).Ticks()) / static_cast<double>(DateTime::TicksPerMinute);

class RecordingAnalytics : public platform::AnalyticsLogger {
 public:
  void Log(const platform::AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<platform::AnalyticsEvent> events;  // in the order logged
};

// Colony levels by point, for the store.
using Colonies = std::vector<std::pair<int, int>>;

class BankTest : public wgtest::MenuTest {
 protected:
  BankTest() : service({{200, R"({"datetime":"2024-05-01T16:20:11.987+05:30","week_number":"18"})"}}) {
    wgtest::UseTestSettings(service.url());
    platform::LocalNotifications::SetCurrent(&phone);
    platform::AnalyticsLogger::SetCurrent(&analytics);
  }
  ~BankTest() override {
    h.reset();
    platform::AnalyticsLogger::SetCurrent(nullptr);
    platform::LocalNotifications::SetCurrent(nullptr);
  }

  /// A stored player with these colonies, GoldPerColony level and bank stamp (minutes before
  /// the time service's clock).
  void Player(const Colonies& colonies, int skill = 0, double stampMinutesAgo = 0, int bankLevels = 0) {
    SaveSerial& s = StartStore();
    for (auto [point, level] : colonies) {
      for (int i = 0; i < level; ++i) s.AddPointLevel(point);
    }
    for (int i = 0; i < skill; ++i) s.AddSkillLevel(SaveSerial::Skilltype::GoldPerColony);
    for (int i = 0; i < bankLevels; ++i) s.AddBankLevel();
    s.SetLastTime(kServiceMinutes - stampMinutesAgo);
    h.reset();
  }

  /// Starts the menu with the clock, the reminders, the bank, a wallet and the bank panel, and
  /// (unless told otherwise) runs until the time service has answered and the bank has counted
  /// its content.
  BankManager& StartGame(bool waitForClock = true) {
    StartMenu([this](engine::World& w, engine::GameObject* canvas) {
      w.CreateObject("WorldTime")->AddComponent<WorldTime>();
      scenes::BuildServices(w);
      scenes::BuildBankManager(w);
      engine::GameObject* bar = engine::ui::CreateWidget(w, "Wallet", canvas);
      auto* wallet = bar->AddComponent<CoinManager>();
      wallet->coinperminTxt = engine::ui::CreateWidget(w, "Per minute", bar)->AddComponent<engine::ui::Text>();
      wallet->slider = engine::ui::CreateWidget(w, "Tick", bar)->AddComponent<engine::ui::Slider>();
      panels = scenes::BuildBank(w, canvas);
    });
    h->Step();
    counted = 0;
    BankManager& bank = *BankManager::Instance;
    bank.BankMoenyCal.Subscribe([this](engine::Object*) { ++counted; });
    if (!waitForClock) return bank;
    EXPECT_TRUE(h->StepUntilReal([this] { return counted > 0; }));
    h->Step();
    return bank;
  }

  int Coins() { return SaveSerial::Instance->GetCoin(); }
  BankGUI& Panel() { return *BankGUI::Instance; }
  engine::ui::Button& PanelButton(const char* caption) {
    for (engine::ui::Button* b : h->world().FindObjectsOfType<engine::ui::Button>()) {
      for (engine::ui::Text* t : b->gameObject().GetComponentsInChildren<engine::ui::Text>()) {
        if (t->text == LanguageManager::Instance->getText(caption)) return *b;
      }
    }
    ADD_FAILURE() << "no button " << caption;
    return *h->world().FindObjectsOfType<engine::ui::Button>().front();
  }
  void OpenBank() {
    Tap(*panels.opener->GetComponent<engine::ui::Button>());
    ASSERT_TRUE(panels.bank->activeSelf());
  }
  /// Goes to the background, spends `minutes` there and comes back.
  void Away(double minutes) {
    h->Pause();
    h->AdvanceRealTime(minutes * 60.0);
    h->Resume();
    h->Step();
  }

  wgtest::FakeTimeService service;  // the time service on loopback
  wgtest::PhoneNotifications phone; // the phone's reminders
  RecordingAnalytics analytics;     // what was logged
  scenes::BankPanels panels;        // the bank's opener and panel
  int counted = 0;                  // recomputations of the content seen
};

TEST_F(BankTest, RatePerMinuteComesFromTheColoniesAndTheColonySkill) {
  struct Case { Colonies colonies; int skill; int rate; };
  const Case cases[] = {
      {{}, 0, 0},
      {{{0, 5}, {1, 5}}, 0, 20},          // yields 10
      {{{199, 1}, {0, 5}}, 10, 208},      // yields 100; 104 with the skill
      {{{80, 1}, {0, 1}}, 3, 74},         // yields 37; 37.444 truncates to 37
  };
  for (const Case& c : cases) {
    FreshPrefs();
    Player(c.colonies, c.skill);
    BankManager& bank = StartGame();
    EXPECT_EQ(bank.GetCoinPerMin(), c.rate) << c.rate;
    EXPECT_EQ(CoinManager::Instance->coinperminTxt->text, "+" + std::to_string(c.rate));
  }
}

TEST_F(BankTest, CapacityGrowsWithTheBankLevelAndThePanelFollows) {
  Player({{0, 5}});
  BankManager& bank = StartGame();
  EXPECT_EQ(SaveSerial::Instance->GetBankLevel(), 1);
  EXPECT_EQ(bank.GetBankCapasity(), 3000);
  EXPECT_EQ(Panel().capasityTxt->text, "BANK CAPACITY \n3000");
  SaveSerial::Instance->AddBankLevel();
  SaveSerial::Instance->AddBankLevel();
  EXPECT_EQ(bank.GetBankCapasity(), 5000);
  EXPECT_EQ(Panel().capasityTxt->text, "BANK CAPACITY \n 5000");
}

TEST_F(BankTest, TheTickPaysTheRateIntoTheWalletOnceAMinuteOfGameTime) {
  Player({{0, 5}, {1, 5}});  // 20 a minute
  StartGame();
  int start = Coins();
  auto minuteOfGameTime = [&](float scale) {
    engine::Time::SetTimeScale(scale);
    double from = engine::Time::time();
    int coins = Coins();
    bool paid = h->StepUntil([&] { return Coins() != coins; }, 60 * 120);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(paid);
    EXPECT_EQ(Coins() - coins, 20);
    return engine::Time::time() - from;
  };
  double first = minuteOfGameTime(1.0f);
  EXPECT_GT(first, 55.0);  // the first minute began when the clock answered
  EXPECT_NEAR(minuteOfGameTime(1.0f), 60.0, 1.0);
  // At double speed a game minute passes in half the real time.
  double real = engine::Time::realtimeSinceStartup();
  EXPECT_NEAR(minuteOfGameTime(2.0f), 60.0, 1.0);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - real, 30.0, 1.0);
  // The bar shows the counter, and stands still while the game is paused.
  engine::Time::SetTimeScale(0.0f);
  int coins = Coins();
  h->StepSeconds(90);
  EXPECT_EQ(Coins(), coins);
  EXPECT_FLOAT_EQ(CoinManager::Instance->slider->value(), static_cast<float>(BankManager::Instance->getCoinSecond()));
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Coins() - start, 60);
}

TEST_F(BankTest, TheContentCountsWholeMinutesSinceTheStampUpToTheCapacity) {
  struct Case { Colonies colonies; double minutesAgo; int content; };
  const Case cases[] = {
      {{{0, 5}, {1, 5}}, 75.5, 1500},          // 20 a minute
      {{{0, 5}, {1, 5}}, 200, 3000},           // full
      {{{199, 5}, {0, 5}}, 1.0e12, 3000},      // far past the 32-bit range
      {{{0, 5}, {1, 5}}, -30, 0},              // a stamp ahead of the clock
      {{}, 500, 0},                            // nothing yields
  };
  for (const Case& c : cases) {
    FreshPrefs();
    Player(c.colonies, 0, c.minutesAgo);
    BankManager& bank = StartGame();
    EXPECT_EQ(bank.GetBankMoney(), c.content) << c.minutesAgo;
    EXPECT_EQ(Panel().coinTxt->text, "+" + std::to_string(c.content));
  }
}

TEST_F(BankTest, APauseCarriesTheContentInTheStampForTheTimeAway) {
  Player({{0, 5}, {1, 5}}, 0, 30);  // 600 at 20 a minute
  BankManager& bank = StartGame();
  ASSERT_EQ(bank.GetBankMoney(), 600);
  h->Pause();
  EXPECT_NEAR(Stored().lastTime, WorldTime::Instance->GetMin() - 30, 1e-6);
  h->Resume();
  Away(45);
  EXPECT_EQ(bank.GetBankMoney(), 1500);
  Away(200);
  EXPECT_EQ(bank.GetBankMoney(), 3000);
  EXPECT_EQ(Panel().coinTxt->text, "+3000");

  // Only whole minutes count: 1000 at 6 a minute lies 166.67 minutes back.
  FreshPrefs();
  Player({{0, 3}});
  BankManager& slow = StartGame();
  slow.bankMoney = 1000;
  Away(0);
  EXPECT_EQ(slow.GetBankMoney(), 996);
}

TEST_F(BankTest, CollectPaysTheContentAndEmptiesTheBankButKeepsTheStamp) {
  Player({{0, 5}, {1, 5}}, 0, 75);
  BankManager& bank = StartGame();
  OpenBank();
  auto* glow = panels.opener->GetComponent<engine::Animator>();
  EXPECT_TRUE(glow->GetBool("isAvailable"));
  int coins = Coins();
  double stamp = Stored().lastTime;
  Tap(PanelButton("Collect"));
  EXPECT_EQ(Coins() - coins, 1500);
  EXPECT_EQ(bank.GetBankMoney(), 0);
  EXPECT_EQ(Panel().coinTxt->text, "+0");
  EXPECT_FALSE(glow->GetBool("isAvailable"));
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "collect_bank_money");
  EXPECT_EQ(analytics.events[0].parameter, "bank_money");
  EXPECT_EQ(std::get<int>(analytics.events[0].value), 1500);
  EXPECT_EQ(Stored().lastTime, stamp);
  // A recomputation before the next pause counts from the old stamp again.
  bank.CalculateBankMoney(0);
  EXPECT_EQ(bank.GetBankMoney(), 1500);
}

TEST_F(BankTest, CollectWithTheVideoPaysATenthMoreAndClosesThePanel) {
  Player({{0, 5}});
  BankManager& bank = StartGame();
  int videos = 0;
  BankGUI::links().showRewarded = [&] { ++videos; };
  bank.bankMoney = 0;
  OpenBank();
  Tap(PanelButton("Collect +10% (video)"));
  EXPECT_EQ(videos, 0);  // nothing to collect
  EXPECT_FALSE(Panel().adButton->interactable) << "an empty bank's video shows as off";
  Tap(PanelButton("Back"));

  struct Case { int content; int paid; };
  for (const Case& c : {Case{1234, 1357}, Case{9, 9}}) {
    analytics.events.clear();
    bank.bankMoney = c.content;
    OpenBank();
    Tap(PanelButton("Collect +10% (video)"));
    ASSERT_EQ(videos, 1);
    videos = 0;
    int coins = Coins();
    Panel().AdCollect();  // the video was watched
    EXPECT_EQ(Coins() - coins, c.paid);
    EXPECT_EQ(bank.GetBankMoney(), 0);
    EXPECT_FALSE(panels.bank->activeSelf());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "collect_bank_money_with_ads");
    EXPECT_EQ(std::get<int>(analytics.events[0].value), c.content);
  }
}

TEST_F(BankTest, TheWalletDrawsTheBanksIncomeOnceTheBankExists) {
  Player({{0, 5}});  // 5 coins a minute, doubled
  CoinManager* wallet = nullptr;
  StartMenu([&wallet](engine::World& w, engine::GameObject* canvas) {
    wallet = engine::ui::CreateWidget(w, "Wallet", canvas)->AddComponent<CoinManager>();
    wallet->coinperminTxt = engine::ui::CreateWidget(w, "Per minute", &wallet->gameObject())->AddComponent<engine::ui::Text>();
  });
  h->Step(2);
  EXPECT_EQ(wallet->coinperminTxt->text, "") << "no bank yet: nothing to show";
  scenes::BuildBankManager(h->world());
  h->Step(2);
  EXPECT_EQ(wallet->coinperminTxt->text, "+10");
}

TEST_F(BankTest, AVideoCollectionThatTheSceneDidNotLinkIsAnErrorAndCollectsNothing) {
  Player({{0, 5}});
  BankManager& bank = StartGame();
  bank.bankMoney = 100;
  OpenBank();
  engine::LogCapture::Clear();
  Tap(PanelButton("Collect +10% (video)"));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "rewarded video \"Bank10\""));
  EXPECT_EQ(bank.GetBankMoney(), 100);
}

TEST_F(BankTest, GoingToTheBackgroundRemindsWhenTheBankWillBeFull) {
  struct Case { Colonies colonies; int content; bool switchOn; std::optional<int> minutes; };
  const Case cases[] = {
      {{{0, 5}}, 0, true, 301},       // 10 a minute into 3000
      {{{0, 5}}, 3000, true, 1},      // already full
      {{{0, 5}}, 0, false, std::nullopt},
      {{}, 0, true, std::nullopt},    // nothing yields
  };
  for (const Case& c : cases) {
    FreshPrefs();
    phone.scheduled.clear();
    Player(c.colonies);
    BankManager& bank = StartGame();
    OpenBank();
    auto* toggle = Panel().notificationToggle.get();
    EXPECT_TRUE(toggle->isOn());  // on for a new player
    if (!c.switchOn) Tap(*toggle);
    EXPECT_EQ(prefs->GetInt(BankManager::kNotificationKey, 1), c.switchOn ? 1 : 0);
    bank.bankMoney = c.content;
    h->Pause();
    auto now = std::chrono::system_clock::now();
    if (!c.minutes) {
      EXPECT_TRUE(phone.scheduled.empty());
      continue;
    }
    ASSERT_EQ(phone.scheduled.size(), 1u);
    const auto& n = phone.scheduled.begin()->second.notification;
    EXPECT_EQ(n.title, "Bank Full");
    EXPECT_EQ(n.text, "Collect Your Money");
    auto due = now + std::chrono::minutes(*c.minutes);
    EXPECT_LT(std::chrono::abs(n.fireTime - due), 5s);
    h->Resume();
  }
}

TEST_F(BankTest, BeforeTheClockAnswersAPauseOrAQuitKeepsTheStoredStamp) {
  struct Case { const char* what; std::function<void(wgtest::Harness&)> leave; };
  const Case cases[] = {
      {"pause", [](wgtest::Harness& game) { game.Pause(); }},
      {"quit", [](wgtest::Harness& game) { game.Quit(); }},
  };
  wgtest::FakeTimeService down({{500, "busy"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshPrefs();
    Player({{0, 5}, {1, 5}}, 0, 300);  // a full bank: 3000 at 20 a minute
    const double stamp = Stored().lastTime;
    wgtest::UseTestSettings(down.url());
    BankManager& bank = StartGame(false);
    h->Step(5);
    ASSERT_FALSE(WorldTime::Instance->getIsload());
    ASSERT_EQ(counted, 0);
    c.leave(*h);
    EXPECT_EQ(Stored().lastTime, stamp);  // the content was never worked out: the stamp holds it
    EXPECT_EQ(bank.GetBankMoney(), 0);
  }
}

TEST_F(BankTest, GoingFromOfflineToOnlinePaysOnlyTheMinutesAway) {
  wgtest::MachineZone zone("WGT+3");  // a machine three hours west of universal time
  const DateTime colombo = wgtest::ColomboNow();
  const double colomboMinutes = static_cast<double>(colombo.Ticks()) / DateTime::TicksPerMinute;
  Player({{0, 5}, {1, 5}}, 0, kServiceMinutes - colomboMinutes);  // 20 a minute, stamped now

  // Offline: the bank counts on the machine's clock, and the quit stamps it.
  wgtest::FakeTimeService down({{500, "busy"}});
  wgtest::UseTestSettings(down.url());
  BankManager& offline = StartGame(false);
  Away(0);
  EXPECT_EQ(offline.GetBankMoney(), 0);
  h->Quit();
  h.reset();

  // A minute and a half later the service answers: one whole minute pays, not the zones' gap.
  wgtest::FakeTimeService up({{500, "busy"}, {200, wgtest::ColomboAnswer(colombo)}});
  wgtest::UseTestSettings(up.url());
  BankManager& online = StartGame(false);
  h->AdvanceRealTime(90);
  ASSERT_TRUE(h->StepUntilReal([this] { return counted > 0; }));
  EXPECT_EQ(online.GetBankMoney(), 20);
}

}  // namespace
