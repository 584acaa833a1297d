// A session with the rewards of the start scene, played only through its visible controls: the
// reward menu's two tabs, the first login reward and a daily mission claimed with their popups,
// the badges going out, a link button's gems, and the rewarded videos: 500 coins for a video
// watched to the end, nothing for one closed early, and the bank collected with its video bonus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "core/WorldTime.h"
#include "economy/BankManager.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/InGameAdService.h"
#include "platform/Localization.h"
#include "rewards/DailyEventButton.h"
#include "rewards/DailyEventManager.h"
#include "rewards/DailyReward.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardNotificationIconManager.h"
#include "scenes/Scenes.h"
#include "support/FakeTimeService.h"
#include "support/RecordingWebLinks.h"
#include "support/Touch.h"

namespace {

using namespace engine;
using namespace engine::ui;
using Mission = DailyEventManager::DailyEvent;

const DateTime kServiceNow(2024, 5, 1, 12, 0, 0);
constexpr const char* kChannel = "https://example.org/wallguard-channel";  // the video mission's page
constexpr const char* kVideos = "https://example.org/wallguard-videos";    // the link reward's page

class RewardsSessionTest : public wgtest::ProgressTest {
 protected:
  RewardsSessionTest() : service({{200, R"({"datetime":"2024-05-01T12:00:00.000+05:30"})"}}) {
    art::GenerateAll();
    platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", wgtest::kTestKey},
                                                                     {"timeServiceUrl", service.url()},
                                                                     {"tlsCaFile", ""},
                                                                     {"youtubeUrl", kChannel},
                                                                     {"videoChannelUrl", kVideos},
                                                                     {"adAppKey", "1c7e9a3f5"}}));
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    platform::AdService::SetCurrent(&ads);
  }
  ~RewardsSessionTest() override {
    h.reset();
    platform::AdService::SetCurrent(nullptr);
    Time::SetTimeScale(1.0f);
    platform::Localization::SetCurrent(platform::Localization());
  }

  /// A new player whose first missions, drawn an hour ago, include visiting the video channel.
  void SeedTodaysMissions() {
    SaveSerial& store = StartStore();
    store.SetLastEventRewadCollectStartDate(kServiceNow.AddSeconds(-3600.0));
    DailyEventManager::EventSave day = DailyEventManager::GetNewSaveEvent(0);
    day.dailyEvent = std::vector<std::optional<DailyEventManager::EventData>>{
        DailyEventManager::EventData{Mission::win3waves, 0, 64, 3, "Win 3 waves."},
        DailyEventManager::EventData{Mission::visitYoutube, 0, 64, 1, "Visit our youtube Channel."},
        DailyEventManager::EventData{Mission::use1Ability, 0, 64, 1, "use one ability"}};
    store.SetEventRewardCollectDays(day);
    h.reset();
  }
  void OpenStartScene() {
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    ASSERT_TRUE(h->StepUntilReal([] {
      return DailyReward::Instance && DailyReward::Instance->GetIsLoad() && DailyEventManager::Instance->GetIsLoad();
    }));
    h->Step(3);
  }

  Button* Visible(const std::string& caption) { return wgtest::ShownButton(h->world(), caption); }
  void TapCaption(const std::string& caption) {
    Button* b = Visible(caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    wgtest::Tap(*h, *b);
  }
  /// Taps `button`, which must be shown and pressable.
  void TapShown(Button* button, const char* what) {
    ASSERT_NE(button, nullptr) << what;
    ASSERT_TRUE(button->isActiveAndEnabled() && button->interactable) << what;
    wgtest::Tap(*h, *button);
  }
  RewardButton* DayButton(int day) {
    for (RewardButton* b : h->world().FindObjectsOfType<RewardButton>())
      if (static_cast<int>(b->dayType) == day) return b;
    return nullptr;
  }
  DailyEventButton* MissionRow(Mission kind) {
    for (DailyEventButton* row : h->world().FindObjectsOfType<DailyEventButton>())
      if (row->eventData.dailyEvent == kind) return row;
    return nullptr;
  }
  /// Main menu button, login-reward tab, missions tab: "1" lit, "0" out.
  static std::string Badges() {
    const RewardNotificationIconManager& b = *RewardNotificationIconManager::Instance;
    std::string lit;
    for (const auto& badge : {b.rewardMainMenu, b.dailyReward, b.dailyEvent}) lit += badge->activeSelf() ? '1' : '0';
    return lit;
  }
  /// The texts of the shown popup.
  std::vector<std::string> PopupTexts() {
    std::vector<std::string> texts;
    GameObject* popup = h->world().FindObject("Reward Popup");
    if (!popup || !popup->activeInHierarchy()) return texts;
    for (Text* t : popup->GetComponentsInChildren<Text>())
      if (!t->text.empty()) texts.push_back(t->text);
    return texts;
  }
  bool PopupShows(const std::string& text) {
    for (const std::string& t : PopupTexts())
      if (t == text) return true;
    return false;
  }

  bool VideoPlaying() {
    GameObject* screen = h->world().FindObject("VideoScreen");
    return screen && screen->activeInHierarchy();
  }
  static int Coins() { return SaveSerial::Instance->GetCoin(); }

  wgtest::FakeTimeService service;    // the network clock's source
  wgtest::RecordingWebLinks browser;  // the pages opened
  platform::InGameAdService ads;      // the game's own ad service
};

TEST_F(RewardsSessionTest, AFirstLoginRewardAndAMissionAreClaimedAndTheBadgesGoOut) {
  SeedTodaysMissions();
  OpenStartScene();
  EXPECT_EQ(Badges(), "110") << "the login reward waits";
  const int coins = SaveSerial::Instance->GetCoin(), gems = SaveSerial::Instance->GetGem();

  TapCaption("Rewards");
  EXPECT_NE(Visible("Login Reward"), nullptr);
  TapCaption("Missions");
  DailyEventButton* visit = MissionRow(Mission::visitYoutube);
  ASSERT_NE(visit, nullptr);
  TapShown(visit->urlClickBtn.get(), "the video mission's link");
  EXPECT_EQ(browser.opened, std::vector<std::string>{kChannel});
  EXPECT_EQ(Badges(), "111") << "the mission is ready as well";

  TapCaption("Login Reward");
  TapShown(DayButton(0)->button.get(), "day 1's claim");
  h->StepSeconds(0.5);  // the popup comes in
  EXPECT_TRUE(PopupShows("Reward claimed!"));
  EXPECT_TRUE(PopupShows("101"));
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), coins + 101);
  EXPECT_EQ(Badges(), "101") << "the mission still waits";
  TapCaption("OK");
  h->StepSeconds(0.5);
  EXPECT_TRUE(PopupTexts().empty());
  EXPECT_EQ(DayButton(0)->text->text, "Collected");

  TapCaption("Missions");
  TapShown(visit->button.get(), "the mission's claim");
  h->StepSeconds(0.5);
  EXPECT_TRUE(PopupShows("64"));
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), coins + 101 + 64);
  EXPECT_EQ(Badges(), "000") << "nothing left to claim";
  TapCaption("OK");
  h->StepSeconds(0.5);
  TapCaption("Back");

  TapCaption("Watch our videos");
  EXPECT_EQ(browser.opened.back(), kVideos);
  EXPECT_EQ(SaveSerial::Instance->GetGem(), gems + 10);
}

TEST_F(RewardsSessionTest, VideosPayWhenWatchedToTheEndAndNothingWhenClosedEarly) {
  OpenStartScene();
  // The coin shop's video: watched to the end, 500 coins.
  int coins = Coins();
  TapCaption("Shop");
  TapCaption("Coins");
  TapCaption("Watch");
  ASSERT_TRUE(VideoPlaying());
  h->StepSeconds(5.0);
  h->Step(2);
  EXPECT_FALSE(VideoPlaying());
  EXPECT_EQ(Coins(), coins + 500);
  // Again, closed after two seconds: nothing, and the pack can be asked for again.
  TapCaption("Watch");
  ASSERT_TRUE(VideoPlaying());
  h->StepSeconds(2.0);
  TapCaption("Close");
  h->Step(2);
  EXPECT_FALSE(VideoPlaying());
  EXPECT_EQ(Coins(), coins + 500);
  ASSERT_NE(Visible("Watch"), nullptr);
  EXPECT_TRUE(Visible("Watch")->interactable);
  TapCaption("Back");

  // The bank, holding 1000 coins, collected with the video: a tenth more, and the bank is empty.
  BankManager::Instance->bankMoney = 1000;
  coins = Coins();
  TapCaption("Bank");
  TapCaption("Collect +10% (video)");
  ASSERT_TRUE(VideoPlaying());
  h->StepSeconds(5.0);
  h->Step(2);
  EXPECT_FALSE(VideoPlaying());
  EXPECT_EQ(Coins(), coins + 1100);
  EXPECT_EQ(BankManager::Instance->GetBankMoney(), 0);
}

}  // namespace
