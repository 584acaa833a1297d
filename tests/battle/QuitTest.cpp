// Every way out of the game runs the same quit path: the last save, the bank's stamp and its
// reminder, heard by every component once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "core/PhoneNotifications.h"
#include "core/WorldTime.h"
#include "economy/BankManager.h"
#include "engine/Screen.h"
#include "platform/HttpClient.h"
#include "scenes/BankSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/ServicesSetup.h"

namespace {

const DateTime kServiceNow(2024, 5, 1, 16, 20, 11);  // what the time service answers
const double kServiceMinutes = static_cast<double>(kServiceNow.Ticks()) / DateTime::TicksPerMinute;

// The time service, answering at once.
class AnsweringService final : public platform::HttpClient {
 public:
  platform::HttpResponse Get(const std::string&) override {
    platform::HttpResponse r;
    r.outcome = platform::HttpResponse::Outcome::Success;
    r.status = 200;
    r.body = R"({"datetime":"2024-05-01T16:20:11+05:30"})";
    return r;
  }
};

// Counts the quits its object hears.
class QuitProbe final : public engine::Component {
 public:
  void OnApplicationQuit() override { ++heard; }
  int heard = 0;  // quits heard
};

class QuitTest : public wgtest::BattleTest {
 protected:
  QuitTest() { platform::LocalNotifications::SetCurrent(&phone); }
  ~QuitTest() override {
    h.reset();
    platform::LocalNotifications::SetCurrent(nullptr);
  }

  /// The wave battle's scene with the clock, the reminders and the bank, for a player whose
  /// colonies yield 20 coins a minute and whose bank holds 30 minutes of them; runs until the
  /// bank has counted its content.
  void StartGame() {
    SaveSerial& s = StartStore();
    for (int i = 0; i < 5; ++i) {
      s.AddPointLevel(0);
      s.AddPointLevel(1);
    }
    s.SetLastTime(kServiceMinutes - 30);
    h.reset();
    StartBattleScene([this](engine::World& w) {
      w.CreateObject("WorldTime")->AddComponent<WorldTime>(std::make_shared<AnsweringService>());
      scenes::BuildServices(w);
      scenes::BuildBankManager(w);
      scenes::BuildBattleController(w);
      probe = w.CreateObject("Probe")->AddComponent<QuitProbe>();
    });
    ASSERT_TRUE(h->StepUntilReal([] { return BankManager::Instance->GetBankMoney() == 600; }));
  }
  int Reminders(const std::string& title) const {
    int n = 0;
    for (const auto& [id, p] : phone.scheduled) n += p.notification.title == title;
    return n;
  }

  wgtest::PhoneNotifications phone;  // the reminders scheduled
  QuitProbe* probe = nullptr;        // hears the quit
};

TEST_F(QuitTest, ExitGameRunsTheQuitPathOfAWindowCloseOnce) {
  struct Way { const char* what; std::function<void(engine::World&)> leave; };
  const Way ways[] = {
      {"the window closes", [](engine::World& w) { w.Quit(); }},
      {"ExitGame", [](engine::World&) { GameManager::instance->ExitGame(); }},
      {"ExitGame, then the window closes",
       [](engine::World& w) {
         GameManager::instance->ExitGame();
         w.Quit();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    FreshPrefs();
    phone.scheduled.clear();
    StartGame();
    h->AdvanceRealTime(600);  // ten minutes of play
    SaveSerial::Instance->SetLastPlayer("rival");  // kept in memory until the next save
    way.leave(h->world());

    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(probe->heard, 1);
    SaveData stored = Stored();
    EXPECT_EQ((*stored.lastPlayersIds)[0], "rival");                         // the last save
    EXPECT_NEAR(stored.lastTime, WorldTime::Instance->GetMin() - 30, 1e-6);  // the bank's 600 carried
    EXPECT_EQ(Reminders("Bank Full"), 1);
  }
}

}  // namespace
