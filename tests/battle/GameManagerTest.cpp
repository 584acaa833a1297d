// The battle controller as the wave battle, the invade battle and the networked battle use it:
// the start button, a win's payouts and stored wave, the wall's second chance, the scene
// commands and the disconnect rule.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "battle/SpawnManager.h"
#include "battle/SpeedManager.h"
#include "battle/UIManager.h"
#include "battle/WallManager.h"
#include "rewards/DailyEventManager.h"
#include "core/LanguageManager.h"
#include "core/LoadingScreen.h"
#include "economy/CoinManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/BattleScreenSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/Widgets.h"

namespace {

using Mission = DailyEventManager::DailyEvent;
using Kind = SpawnManager::CharacterType;

// std::get throws when the event holds another type than int, so a wrongly typed value fails the
// test instead of being converted.
int IntValue(const platform::AnalyticsEvent& e) { return std::get<int>(e.value); }

// StartWave builds the scene and hooks the recorders below to the controller's events; the tests
// then drive the controller directly and compare what was recorded, logged, played and saved.
class GameManagerTest : public wgtest::BattleTest {
 protected:
  // The locale is process-wide state, so it is loaded before any scene is built and replaced by an
  // empty one in the destructor.
  GameManagerTest() { platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES)); }
  ~GameManagerTest() override {
    // The scene goes first, so that none of its objects is alive when the locale under it is
    // replaced.
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
    // The speed is static and outlives the scene; a test that set it to 2 would otherwise pass
    // that on to the next one.
    SpeedManager::speed = 1;
  }

  /// The wave battle of the start scene with the battle's managers, the player at wave `wave`.
  GameManager& StartWave(int wave = 1, bool isInvade = false, bool isMul = false) {
    // The two mode flags are set as soon as the controller exists, before the managers are added.
    // The stored wave is only ever raised further down, so a test that needs a lower wave than an
    // earlier one in the same prefs has to call FreshPrefs first.
    StartBattleScene([isInvade, isMul](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      GameManager* built = scenes::BuildBattleController(w);
      built->isInvade = isInvade;
      built->isMul = isMul;
      engine::GameObject* managers = w.CreateObject("Managers");
      managers->AddComponent<WallManager>();
      // The right side of an assignment is evaluated first, so the Animator is added before the
      // UIManager that points to it.
      managers->AddComponent<UIManager>()->animator = managers->AddComponent<engine::Animator>();
      managers->GetComponent<engine::Animator>()->SetController(scenes::ScreenController());
      managers->AddComponent<SpawnManager>();
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
    });
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
    GameManager& gm = *GameManager::instance;
    // Replaces the rewarded video with a counter, so no test shows one and each can tell how often
    // it was asked for.
    GameManager::links().showWallVideo = [this] { ++videos; };
    // The recorders are cleared here because some tests call StartWave once per case.
    starts = 0;
    ends.clear();
    // Capturing gm by reference is sound after this function returns: it binds to the controller
    // itself, which lives as long as the scene.
    gm.BattleStart.Subscribe([this, &gm](engine::Object*) {
      ++starts;
      runningAtStart = gm.isStart;
    });
    gm.BattleEnd.Subscribe([this](engine::Object*, bool won) { ends.push_back(won); });
    // Cleared last, so that events and sounds from building the scene and raising the wave don't
    // count toward a test's expectations.
    analytics.events.clear();
    output.ClearPlays();
    return gm;
  }

  /// The mission counter of `kind` now.
  static int Count(Mission kind) { return DailyEventManager::GetEventCurrentVal(kind); }
  std::string CountdownText() const { return GameManager::instance->wallVideoTxt->text; }
  bool PanelShown() const { return GameManager::instance->loseUi->activeSelf(); }

  // Not reset by StartWave, unlike the start and end records, so it counts over the whole test.
  int videos = 0;                 // rewarded videos asked for
  int starts = 0;                 // BattleStart raises
  // Starts as true so that the check for false can pass only if the subscriber really ran.
  bool runningAtStart = true;     // isStart as BattleStart's subscriber saw it
  std::vector<bool> ends;         // BattleEnd raises, in order
};

TEST_F(GameManagerTest, TheStartButtonLogsEveryPressAndStartsTheBattleOnce) {
  GameManager& gm = StartWave(4);
  gm.BattleBtnClick();
  gm.BattleBtnClick();

  auto logged = Logged("start_battle");
  // The press is logged before it is decided whether the battle starts: two presses give two
  // events but a single start.
  ASSERT_EQ(logged.size(), 2u);
  for (const auto& e : logged) {
    EXPECT_EQ(e.parameter, "wave");
    EXPECT_EQ(IntValue(e), 4);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(runningAtStart) << "the battle's subscribers run before it is marked running";
  EXPECT_TRUE(gm.GetIsStart());
  EXPECT_FALSE(gm.getIsMenu());

  // A won battle can be started again only after EnableButton.
  gm.WinBattle();
  // The win alone doesn't rearm the button, so this press must change nothing in the start count.
  gm.BattleBtnClick();
  EXPECT_EQ(starts, 1);
  gm.EnableButton();
  gm.BattleBtnClick();
  EXPECT_EQ(starts, 2);
}

TEST_F(GameManagerTest, AWonWavePaysOneGemAndTenMoreOnEveryTenthWave) {
  struct Case {
    int wave;      // the wave won
    int gems;      // paid for it
    bool badge;    // the end panel's ten-gem badge
  };
  // A tenth wave pays 1 + 10 = 11 gems, others 1. Wave 9 guards the border just below. The waves
  // don't ascend (20 is followed by 3), which works only because each case starts from fresh
  // prefs.
  for (const Case& c : {Case{10, 11, true}, Case{20, 11, true}, Case{3, 1, false}, Case{9, 1, false}}) {
    SCOPED_TRACE(c.wave);
    FreshPrefs();
    GameManager& gm = StartWave(c.wave);
    // Read before the battle, so the payout is checked as a difference and doesn't depend on the
    // gems a fresh player owns.
    const int gemsBefore = SaveSerial::Instance->GetGem();
    gm.BattleBtnClick();
    gm.WinBattle();

    auto won = Logged("win_battle");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(IntValue(won[0]), c.wave);
    EXPECT_EQ(SaveSerial::Instance->GetGem() - gemsBefore, c.gems);
    EXPECT_EQ(UIManager::Instance->animator->GetBool("10gem"), c.badge);
    // The saved data is checked as well as the live values, so the win must have been written out
    // by the time WinBattle returns.
    EXPECT_EQ(Stored().waveLevel, c.wave + 1);
    EXPECT_EQ(Stored().gem - gemsBefore, c.gems);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(gm.GetIsStart());
    EXPECT_EQ(Played(), std::vector<std::string>{"win"});
  }
}

TEST_F(GameManagerTest, AWinCountsTheMissionsTheBattleFulfilled) {
  struct Case {
    const char* name;
    bool wallDamaged;       // the wall lost health in the battle
    bool otherKindDeployed; // a unit neither swordsman nor archer was deployed
    bool swordsOnly;        // only swordsmen were deployed
    int withoutDamage, onlySwords, onlyArchers;
  };
  // With no unit deployed, both "only" missions count, because every kind's flag still holds. With
  // swordsmen only, the Sword flag alone stays true, which rules out the archer mission. A spear
  // clears them all.
  for (const Case& c : {Case{"no unit deployed", false, false, false, 1, 1, 1},
                        Case{"swordsmen only", false, false, true, 1, 1, 0},
                        Case{"a spear among them, wall hit", true, true, false, 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    FreshPrefs();
    GameManager& gm = StartWave(2);
    // The map is written directly instead of deploying units. It is set before the start press and
    // read at the win, so the start must leave it as it is, unlike the wall's damage.
    auto& only = SpawnManager::Instance->isOnlyMap;
    if (c.swordsOnly)
      for (auto& [kind, value] : only) value = kind == Kind::Sword;
    if (c.otherKindDeployed)
      for (auto& [kind, value] : only) value = false;
    gm.BattleBtnClick();  // the battle's start refills the wall
    WallManager::Instance->damaged = c.wallDamaged;
    gm.WinBattle();
    // These are absolute counts, not differences, so they rely on the fresh prefs of each case.
    EXPECT_EQ(Count(Mission::winWaveWithoutDamage), c.withoutDamage);
    EXPECT_EQ(Count(Mission::winWaveUsingOnlySwordman), c.onlySwords);
    EXPECT_EQ(Count(Mission::winwaveUsingOnlyArchers), c.onlyArchers);
  }
}

TEST_F(GameManagerTest, TheFirstFallOfTheWallCountsDownFiveRealSecondsThenRestoresItEvenWhilePaused) {
  GameManager& gm = StartWave(6);
  gm.BattleBtnClick();
  // The pause sets the time scale to 0, so the countdown can only move if it runs on real time.
  gm.PauseGame();
  WallManager::Instance->damaged = true;
  gm.LoseBattleWave();

  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(CountdownText(), "Video start in 5.....");
  // The number of dots equals the seconds left, so the text shortens by one dot with each second.
  const std::vector<std::string> expected{"Video start in 4....", "Video start in 3...", "Video start in 2..",
                                          "Video start in 1."};
  for (const std::string& text : expected) {
    h->StepSeconds(1.0);
    EXPECT_EQ(CountdownText(), text);
    EXPECT_EQ(videos, 0);
  }
  // Four steps of 1.0 and this one make 5.05 seconds; the extra 0.05 carries the clock safely past
  // the end of the fifth second.
  h->StepSeconds(1.05);
  EXPECT_EQ(videos, 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(WallManager::Instance->isDamageWall());
  auto ads = Logged("show_battle_lost_ads");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(IntValue(ads[0]), 6);
  EXPECT_TRUE(gm.GetIsStart()) << "the battle goes on after the second chance";
  EXPECT_TRUE(ends.empty());
  // Restoring the wall must not resume the game: the player's pause still holds.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // The next fall ends it.
  gm.LoseBattleWave();
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FALSE(gm.GetIsStart());
  EXPECT_EQ(Played(), std::vector<std::string>{"defeat"});
  EXPECT_EQ(Logged("lose_battle").size(), 1u);
  EXPECT_FALSE(gm.isShowWallFullVideo);
}

TEST_F(GameManagerTest, TheSecondChanceSpeaksThePlayersLanguage) {
  GameManager& gm = StartWave(2);
  // The language changes before the battle starts, so both the countdown, which is composed with a
  // number, and the panel's fixed title have to follow it.
  LanguageManager::Instance->LocaleSelected("Deutsch");
  h->Step();
  gm.BattleBtnClick();
  gm.LoseBattleWave();
  h->Step();
  EXPECT_EQ(CountdownText(), "Video startet in 5.....");
  // The title is searched for among all texts of the panel, so the check doesn't depend on where
  // it sits in the layout.
  bool titled = false;
  for (engine::ui::Text* t : gm.loseUi->GetComponentsInChildren<engine::ui::Text>())
    titled = titled || t->text == "Die Mauer ist gefallen!";
  EXPECT_TRUE(titled);
}

TEST_F(GameManagerTest, AWinDuringTheCountdownEndsTheBattleAndTheCountdownStillRunsOut) {
  GameManager& gm = StartWave(2);
  gm.BattleBtnClick();
  gm.LoseBattleWave();
  h->StepSeconds(2.0);
  gm.WinBattle();
  EXPECT_EQ(ends, std::vector<bool>{true});
  // 2.0 + 3.1 = 5.1 seconds since the fall, just past the end of the countdown. The win ended the
  // battle but not the routine, so the video is still asked for and the panel closes only now.
  h->StepSeconds(3.1);
  EXPECT_EQ(videos, 1);
  EXPECT_FALSE(PanelShown());

  // The second chance was used: in the next battle of this scene the first fall is final.
  gm.EnableButton();
  gm.BattleBtnClick();
  gm.LoseBattleWave();
  // The scene is the same and StartWave was not called again, so the list still holds the first
  // battle's win before this defeat.
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));
  EXPECT_FALSE(PanelShown());
}

TEST_F(GameManagerTest, GivingUpDuringTheCountdownStopsIt) {
  GameManager& gm = StartWave(2);
  gm.BattleBtnClick();
  gm.LoseBattleWave();
  h->StepSeconds(1.5);
  gm.CancelFullWallHealth();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(ends, std::vector<bool>{false});
  // 1.5 + 5.0 seconds is well past the five of the countdown, so one that was still running would
  // have asked for the video by now.
  h->StepSeconds(5.0);
  EXPECT_EQ(videos, 0);
  EXPECT_TRUE(Logged("show_battle_lost_ads").empty());
}

TEST_F(GameManagerTest, QuittingOrLoadingRestoresTheGameSpeedFirst) {
  GameManager& gm = StartWave(3);
  // A speed other than 1 is needed here: it shows that the chosen speed comes back and not just
  // the normal one.
  SpeedManager::speed = 2;
  gm.BattleBtnClick();
  gm.PauseGame();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  gm.QuitWave();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_EQ(ends, std::vector<bool>{false});
  auto lost = Logged("lose_battle");
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(IntValue(lost[0]), 3);

  // Pause and resume work the same after the battle has ended.
  gm.PauseGame();
  gm.ResumeGame();
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);

  std::vector<int> loads;
  // Replaces the real scene load with a recorder that returns no operation. It refers to a local
  // list, which is sound because no frame is stepped after the load.
  LoadingScreen::Instance->startLoad = [&loads](int i) {
    loads.push_back(i);
    return std::shared_ptr<engine::AsyncOperation>();
  };
  gm.PauseGame();
  gm.LoadScene(1);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(GameManagerTest, TheBuyPanelShowsOnEverySecondCallFromWaveFive) {
  for (int wave : {4, 5}) {
    SCOPED_TRACE(wave);
    FreshPrefs();
    GameManager& gm = StartWave(wave);
    engine::GameObject* panel = h->world().CreateObject("BuyPanel");
    panel->SetActive(false);
    gm.buyPanel = panel;
    // The first call shows the panel from wave 5 on. It is then hidden by hand, so the check after
    // the second call proves that this one doesn't open it. At wave 4 neither call does.
    gm.BuyPanel();
    EXPECT_EQ(panel->activeSelf(), wave >= 5);
    panel->SetActive(false);
    gm.BuyPanel();
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(GameManagerTest, ANetworkedBattleIsWonWhenTheOpponentLeavesAndChangesNoProgress) {
  GameManager& gm = StartWave(5, false, true);
  // This device is client 7, so the disconnect of 7 is its own and that of 8 is the opponent's.
  // The link has to be in place before the callback compares the two.
  GameManager::links().localClientId = [] { return 7ULL; };
  engine::LogCapture::Clear();
  gm.BattleBtnClickMul();
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "3-2-1")) << "the countdown is not built yet";
  EXPECT_EQ(Count(Mission::playPvP), 1);
  EXPECT_TRUE(UIManager::Instance->animator->IsInState("Countdown")) << "the 3-2-1 countdown plays";
  // The networked button only begins the countdown and counts the mission; BattleStart is raised
  // by the ordinary start call that follows.
  EXPECT_EQ(starts, 0);
  gm.BattleBtnClick();  // the end of the 3-2-1 countdown starts the battle

  gm.OnClientDisconnectCallback(7);
  EXPECT_TRUE(ends.empty()) << "this device's own disconnect is no win";
  gm.OnClientDisconnectCallback(8);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(Count(Mission::winPvp), 1);
  // The win raises BattleEnd and counts its mission, but the stored wave stays at 5 and no wave
  // win is logged.
  EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), 5);
  EXPECT_TRUE(Logged("win_battle").empty());
}

TEST_F(GameManagerTest, AWonWavesGemsAreTheWalletsEarningAndWithoutOneTheLogSaysSo) {
  GameManager& gm = StartWave(3);
  engine::LogCapture::Clear();
  gm.BattleBtnClick();
  gm.WinBattle();
  // The counterpart of the check below: with a wallet in the scene the log must stay silent about
  // it.
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "wallet"));

  h->world().Destroy(&CoinManager::Instance->gameObject());
  // Destroy takes effect during the step, and only then is the wallet's Instance null.
  h->Step();
  ASSERT_EQ(CoinManager::Instance, nullptr);
  const int gems = SaveSerial::Instance->GetGem();
  gm.EnableButton();
  gm.BattleBtnClick();
  gm.WinBattle();
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "no wallet"));
  // The first win moved the player from wave 3 to 4, which is no tenth wave, so this win pays a
  // single gem, added to the save without the wallet.
  EXPECT_EQ(SaveSerial::Instance->GetGem(), gems + 1) << "the gems are not lost";
}

TEST_F(GameManagerTest, AnInvadeWinLogsThePointAndMakesItAColonyWithoutGems) {
  GameManager& gm = StartWave(5, true);
  // The link supplies the point being invaded. The same 2 must turn up as the logged level and as
  // the point whose level becomes 1.
  GameManager::links().invadeLevel = [] { return 2; };
  const int gems = SaveSerial::Instance->GetGem();
  // No start press comes first: an invade win is settled and BattleEnd raised all the same.
  gm.WinBattle();
  auto won = Logged("win_invade_battle");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].parameter, "level");
  EXPECT_EQ(IntValue(won[0]), 2);
  EXPECT_EQ(SaveSerial::Instance->GetPointLevel(2), 1);
  EXPECT_EQ(SaveSerial::Instance->GetGem(), gems);
  EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), 5);
  EXPECT_EQ(Count(Mission::invade1City), 1);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(GameManagerTest, TappingTheBattleButtonStartsTheBattle) {
  GameManager& gm = StartWave(3);
  engine::GameObject* canvas = engine::ui::CreateWidget(h->world(), "Menu", nullptr);
  canvas->AddComponent<engine::ui::Canvas>();
  engine::ui::Button* button = scenes::MenuButton(h->world(), canvas, {60, 130, 320, 100}, "Battle", false);
  scenes::BindBattleButton(*button);
  h->Step();
  // A tap takes two frames, a touch that begins and one that ends. The point is the centre of the
  // button: 60 + 320 / 2 = 220 and 130 + 100 / 2 = 180.
  for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
    engine::Input::FeedTouch({0, phase, {220, 180}});
    h->Step();
  }
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(gm.GetIsStart());
  ASSERT_EQ(Logged("start_battle").size(), 1u);
  EXPECT_EQ(IntValue(Logged("start_battle")[0]), 3);
}

TEST_F(GameManagerTest, TheBannerShowsWhileTheBattleRuns) {
  GameManager& gm = StartWave(1);
  engine::GameObject* banner = nullptr;
  // The banner is hidden at this point, so the search has to reach inactive objects. It is
  // recognised by its English text, and the text's parent is the object that is switched.
  for (engine::ui::Text* t : h->world().FindObjectsOfType<engine::ui::Text>())
    if (t->text == "The battle is on") banner = t->gameObject().parent();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeInHierarchy());
  gm.BattleBtnClick();
  // No frame is stepped between the press and this check, so the banner must switch within the
  // call itself; the same holds for the defeat.
  EXPECT_TRUE(banner->activeInHierarchy());
  gm.LoseBattle();
  EXPECT_FALSE(banner->activeInHierarchy());
}

}  // namespace
