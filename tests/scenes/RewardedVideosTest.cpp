// Rewarded videos in the start scene as a player meets them: the coin shop's video pack, the
// bank's collection with the video and the wall's second chance play the full-screen card, which
// pays when watched to the end and nothing when closed early; the game stands still behind it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>

#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "economy/BankManager.h"
#include "economy/BuyCoin.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/InGameAdService.h"
#include "platform/Settings.h"
#include "rewards/AdsManager.h"
#include "scenes/StartSceneFixture.h"
#include "support/Touch.h"

namespace {

using namespace engine;
using namespace engine::ui;

class RewardedVideosTest : public wgtest::StartSceneTest {
 protected:
  RewardedVideosTest() { platform::AdService::SetCurrent(&ads); }
  ~RewardedVideosTest() override {
    h.reset();
    platform::AdService::SetCurrent(nullptr);
    Time::SetTimeScale(1.0f);
  }

  /// The settings of the tests with `key` as the ad service's key (none: the setting is missing).
  static void UseAppKey(std::optional<std::string> key) {
    nlohmann::json values = platform::Settings::Current().values();
    if (key) values["adAppKey"] = *key;
    else values.erase("adAppKey");
    platform::Settings::SetCurrent(platform::Settings(values));
  }

  GameObject* VideoScreen() { return h->world().FindObject("VideoScreen"); }
  bool Playing() { return VideoScreen()->activeInHierarchy(); }
  std::string Countdown() {
    for (Text* t : VideoScreen()->GetComponentsInChildren<Text>())
      if (!t->text.empty() && std::isdigit(static_cast<unsigned char>(t->text[0]))) return t->text;
    return "";
  }
  /// The video plays its five seconds to the end, and the reward's task runs.
  void WatchToTheEnd() {
    h->StepSeconds(5.0);
    h->Step(2);
  }
  Button& VideoPack() {
    for (BuyCoin* p : h->world().FindObjectsOfType<BuyCoin>())
      if (p->BtnType == BuyCoin::btnType::ads) return *p->button;
    throw std::runtime_error("no video pack");
  }
  /// Opens the shop's coin tab and taps the video pack.
  Button& WatchForCoins() {
    TapCaption("Shop");
    TapCaption("Coins");
    Button& pack = VideoPack();
    wgtest::Tap(*h, pack);
    return pack;
  }
  /// The back key: closes the topmost open panel.
  void Back() {
    Input::FeedKeyDown(KeyCode::Escape);
    h->Step(2);
  }
  /// Puts `content` in the bank, opens it and taps the collection with the video.
  void CollectWithTheVideo(int content) {
    BankManager::Instance->bankMoney = content;
    TapCaption("Bank");
    TapCaption("Collect +10% (video)");
  }
  static int Coins() { return SaveSerial::Instance->GetCoin(); }
  static int Bank() { return BankManager::Instance->GetBankMoney(); }

  platform::InGameAdService ads;  // the game's own ad service
};

TEST_F(RewardedVideosTest, AVideoWatchedToTheEndPaysItsPlacement) {
  struct Case {
    const char* placement;
    std::function<Button*()> ask;  // asks for the video; its button, if any
    int coinsPaid;
    int bankAfter;  // of the 1234 it held
  };
  const Case cases[] = {
      {"coin500", [this] { return &WatchForCoins(); }, 500, 1234},
      {"Bank10", [this]() -> Button* { CollectWithTheVideo(1234); return nullptr; }, 1357, 0},
      {"fullWallHealth", []() -> Button* { GameManager::links().showWallVideo(); return nullptr; }, 0, 1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    h.reset();
    StartAtWave(1);
    BankManager::Instance->bankMoney = 1234;
    const int coins = Coins();
    Button* button = c.ask();
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Countdown(), "5");
    if (button) EXPECT_FALSE(button->interactable) << "no second request while the video plays";
    WatchToTheEnd();
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Coins() - coins, c.coinsPaid);
    EXPECT_EQ(Bank(), c.bankAfter);
    if (button) EXPECT_TRUE(button->interactable);
  }
}

TEST_F(RewardedVideosTest, AVideoClosedEarlyPaysNothingAndGivesTheButtonBack) {
  StartAtWave(1);
  const int coins = Coins();
  Button& pack = WatchForCoins();
  h->StepSeconds(2.0);
  EXPECT_EQ(Countdown(), "3");
  TapCaption("Close");
  h->Step(2);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(pack.interactable) << "the player can ask again";

  // The back key closes the bank's video the same way, before any panel under it.
  Back();  // the shop
  CollectWithTheVideo(1234);
  ASSERT_TRUE(Playing());
  Back();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Bank(), 1234);
  EXPECT_EQ(Coins(), coins);
  EXPECT_NE(wgtest::ShownButton(h->world(), "Collect +10% (video)"), nullptr) << "the bank panel stays open";
}

TEST_F(RewardedVideosTest, TheGameStandsStillWhileTheVideoCountsDownInRealTime) {
  StartAtWave(1);
  Time::SetTimeScale(2.0f);  // double speed
  CollectWithTheVideo(100);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  h->StepSeconds(1.0);
  EXPECT_EQ(Countdown(), "4");
  h->Pause();  // the app goes to the background: the video holds
  h->StepSeconds(3.0);
  EXPECT_EQ(Countdown(), "4");
  h->Resume();
  h->StepSeconds(3.0);
  EXPECT_EQ(Countdown(), "1");
  h->StepSeconds(1.5);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the game's speed comes back";
}

TEST_F(RewardedVideosTest, TheSecondChancePlaysItsVideoOverTheWaitingBattleAndGrantsNothingMore) {
  StartAtWave(1);
  TapCaption("Battle");
  Health& wall = *SpawnManager::Instance->GetWall();
  const int coins = Coins();
  wall.Damage(wall.MaxHealthAmount);
  ASSERT_TRUE(GameManager::instance->isShowWallFullVideo);
  h->StepSeconds(5.2);  // the second chance's countdown
  ASSERT_TRUE(Playing());
  EXPECT_EQ(wall.healthamount, wall.MaxHealthAmount) << "the wall is refilled when the video is asked for";
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the battle waits behind the video";
  WatchToTheEnd();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(GameManager::instance->GetIsStart()) << "the battle goes on";
  EXPECT_EQ(Coins(), coins);
}

TEST_F(RewardedVideosTest, ARequestWhileAVideoPlaysLeavesThatVideoItsReward) {
  StartAtWave(1);
  const int coins = Coins();
  CollectWithTheVideo(1000);
  h->StepSeconds(2.0);
  GameManager::links().showWallVideo();  // the second chance's countdown runs out meanwhile
  WatchToTheEnd();
  EXPECT_EQ(Coins() - coins, 1100) << "the bank's video still pays the bank";
  EXPECT_EQ(Bank(), 0);
}

TEST_F(RewardedVideosTest, AWatchedVideoWithNoRequesterLeftDoesNothing) {
  StartAtWave(1);
  const int coins = Coins();
  AdsManager::Instance->temp = nullptr;
  ads.RewardedVideoRewarded.Raise(nullptr, "coin500");
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Warning, "no requester"));
}

TEST_F(RewardedVideosTest, ABadApplicationKeyStartsNothingAndRequestsSaySoAndGrantNothing) {
  const std::optional<std::string> keys[] = {"1C7E9A3F5", "1c7e9a3f", "1c7e9a3f50", "1c7e9a3g5", std::nullopt};
  for (const std::optional<std::string>& key : keys) {
    SCOPED_TRACE(key.value_or("(missing)"));
    platform::InGameAdService fresh;
    platform::AdService::SetCurrent(&fresh);
    UseAppKey(key);
    LogCapture::Clear();
    StartAtWave(1);
    EXPECT_FALSE(fresh.started());
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "ad service did not start (adAppKey"));
    if (key) EXPECT_FALSE(LogCapture::Contains(*key)) << "the key stays out of the log";

    const int coins = Coins();
    Button& pack = WatchForCoins();
    h->Step(2);
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "\"coin500\" is not shown"));
    EXPECT_TRUE(pack.interactable) << "no dead button";
    Back();  // the shop
    CollectWithTheVideo(200);
    h->Step(2);
    EXPECT_EQ(Bank(), 200);
    EXPECT_EQ(Coins(), coins);
    h.reset();
    platform::AdService::SetCurrent(&ads);
  }
}

}  // namespace
