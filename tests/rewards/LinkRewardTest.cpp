// The two link buttons of the start menu: each opens its page at every click and pays 10 gems on
// the first, independently of the other; the store page's is gone in the alternative store's
// build; a page that is not an http(s) address is never opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ProgressFixture.h"
#include "core/SceneController.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "rewards/Reward.h"
#include "scenes/LoadingSetup.h"
#include "scenes/RewardMenuSetup.h"
#include "support/RecordingWebLinks.h"
#include "support/Touch.h"

namespace {

// The tests hand both addresses to the game through its settings and compare them with what the
// browser recorded, so no real page matters here.
constexpr const char* kVideos = "https://links.example.org/youtube";
constexpr const char* kStore = "https://links.example.org/playstore";

class LinkRewardTest : public wgtest::ProgressTest {
 protected:
  // The settings are replaced before the scene is built. Each call makes a new harness and refills
  // links, so a Reward reference taken before a call must not be used after it. Stored progress is
  // not reset here, which lets a second call play the part of the next run.
  void Open(bool altStore = false, const std::string& videos = kVideos, const std::string& storePage = kStore) {
    platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", wgtest::kTestKey},
                                                                     {"timeServiceUrl", "http://127.0.0.1:9"},
                                                                     {"videoChannelUrl", videos},
                                                                     {"storePageUrl", storePage}}));
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene([&](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildSceneController(w)->isAltStore = altStore;
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      engine::GameObject* canvas = engine::ui::CreateWidget(w, "Menu", nullptr);
      canvas->AddComponent<engine::ui::Canvas>();
      links = scenes::BuildLinkRewards(w, canvas, 100, 100);
    });
    h->Step(2);
  }
  Reward& videos() { return *links[0]; }
  Reward& rating() { return *links[1]; }
  // The marker is found by position, as the second child of the button, so the order in which the
  // button's children are built matters to every check that uses this.
  static bool MarkerShown(Reward& r) { return r.button->gameObject().GetChild(1)->activeSelf(); }
  void Tap(Reward& r) { wgtest::Tap(*h, *r.button); }
  static int Gems() { return SaveSerial::Instance->GetGem(); }

  wgtest::RecordingWebLinks browser;  // the pages opened
  std::vector<Reward*> links;         // the video channel's button, then the store page's
};

// The starting balance is read rather than assumed, so the expectations are differences: 10 after
// the first link, still 10 after its second click, 20 once the other link has paid too.
TEST_F(LinkRewardTest, EachLinkOpensAtEveryClickAndPaysItsGemsOnceOnItsOwn) {
  Open();
  const int gems = Gems();
  ASSERT_TRUE(MarkerShown(videos()));
  ASSERT_TRUE(MarkerShown(rating()));
  Tap(videos());
  EXPECT_EQ(browser.opened, std::vector<std::string>{kVideos});
  EXPECT_EQ(Gems(), gems + 10);
  // The video channel's claim is stored in rewardType2 and the store page's in rewardType1, the
  // reverse of their order in links.
  EXPECT_EQ(Stored().rewardType2, 1);
  EXPECT_EQ(Stored().rewardType1, 0);
  EXPECT_FALSE(MarkerShown(videos()));
  EXPECT_TRUE(MarkerShown(rating())) << "the other reward is still there";
  Tap(videos());
  EXPECT_EQ(browser.opened.size(), 2u);
  EXPECT_EQ(Gems(), gems + 10) << "a second visit pays nothing";

  Tap(rating());
  EXPECT_EQ(browser.opened.back(), kStore);
  EXPECT_EQ(Gems(), gems + 20);
  EXPECT_EQ(Stored().rewardType1, 1);
  EXPECT_FALSE(MarkerShown(rating()));
  // Taken rewards stay taken in the next run.
  h.reset();
  // Only the harness was dropped, not the stored progress, so the hidden markers below must come
  // from what the first run saved.
  Open();
  EXPECT_FALSE(MarkerShown(videos()));
  EXPECT_FALSE(MarkerShown(rating()));
}

TEST_F(LinkRewardTest, TheAlternativeStoresBuildHasNoRatingButton) {
  Open(true);
  // The button is still built, so links keeps two entries and rating() stays valid; it is only
  // switched off.
  EXPECT_FALSE(rating().gameObject().activeSelf());
  EXPECT_EQ(wgtest::ShownButton(h->world(), "Rate the game"), nullptr);
  EXPECT_TRUE(videos().gameObject().activeSelf());
  EXPECT_TRUE(MarkerShown(videos()));
}

TEST_F(LinkRewardTest, APageThatIsNotAWebAddressIsLoggedAndNeitherOpenedNorPaid) {
  // The rows cover other schemes, a scheme with nothing after it, a missing host, a space in the
  // path, an address without a scheme and one that follows a command-line option.
  const char* pages[] = {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://links.example.org/youtube",
                         "https://", "https:///youtube", "https://links.example.org/you tube",
                         "links.example.org/youtube", "--new-window https://links.example.org"};
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    FreshPrefs();
    Open(false, page);
    const int gems = Gems();
    // Clearing the log here ties the message checked below to this tap, not to an earlier page of
    // the loop.
    engine::LogCapture::Clear();
    Tap(videos());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Stored().rewardType2, 0);
    EXPECT_TRUE(MarkerShown(videos()));
    EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "not an http(s) address"));
  }
  // Both schemes, in either case, are opened.
  for (const char* page : {"http://links.example.org/youtube", "HTTPS://links.example.org/youtube"}) {
    FreshPrefs();
    // The loop above never clears this list because it must stay empty throughout. Here each page
    // adds an entry, so the previous one has to go first.
    browser.opened.clear();
    Open(false, page);
    Tap(videos());
    // The address must arrive unchanged: the upper-case scheme is accepted but not rewritten to
    // lower case.
    EXPECT_EQ(browser.opened, std::vector<std::string>{page});
  }
}

}  // namespace
