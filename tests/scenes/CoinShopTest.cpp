// The shop's coin tab of the start scene as a player meets it: the gem packs exchange gems for
// coins through the wallet, and the video pack asks for its video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/BuyCoin.h"
#include "economy/NotEnough.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "scenes/StartSceneFixture.h"
#include "support/Touch.h"

namespace {

using Pack = BuyCoin::btnType;

class CoinShopTest : public wgtest::StartSceneTest {
 protected:
  /// Starts a new player with `gems` gems and opens the shop on its coin tab.
  void OpenCoinsWithGems(int gems) {
    StartAtWave(1);
    Store().AddGem(gems - Store().GetGem());
    TapCaption("Shop");
    TapCaption("Coins");
  }
  BuyCoin& PackOf(Pack type) {
    for (BuyCoin* p : h->world().FindObjectsOfType<BuyCoin>())
      if (p->BtnType == type) return *p;
    throw std::runtime_error("no pack");
  }
  static SaveSerial& Store() { return *SaveSerial::Instance; }
  static std::string Caption(const engine::ui::Button& b) {
    return b.gameObject().GetComponentInChildren<engine::ui::Text>()->text;
  }
};

struct PackCase {
  const char* name;  // what the case shows
  Pack pack;         // the pack tapped
  int gems;          // the gems held before
  int gemsAfter;     // the gems held after
  int coinsGained;   // the coins it added
  bool prompt;       // the not-enough prompt opened
};

class GemPackTest : public CoinShopTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(GemPackTest, ATapExchangesTheGemsOrOpensThePrompt) {
  const PackCase& c = GetParam();
  OpenCoinsWithGems(c.gems);
  BuyCoin& pack = PackOf(c.pack);
  ASSERT_TRUE(pack.button->isActiveAndEnabled());
  const int coins = Store().GetCoin();
  wgtest::Tap(*h, *pack.button);
  EXPECT_EQ(Store().GetGem(), c.gemsAfter);
  EXPECT_EQ(Store().GetCoin() - coins, c.coinsGained);
  EXPECT_EQ(NotEnough::Instance->panel->activeSelf(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GemPackTest,
    ::testing::Values(PackCase{"FiveGemsBuyTheSmallestPack", Pack::gem1, 5, 0, 1000, false},
                      PackCase{"FourGemsDoNot", Pack::gem1, 4, 4, 0, true},
                      PackCase{"FiftyGemsBuyTheMiddlePack", Pack::gem2, 60, 10, 11000, false},
                      PackCase{"FiveHundredGemsBuyTheLargestPack", Pack::gem3, 500, 0, 110000, false},
                      PackCase{"FourHundredAndNinetyNineDoNot", Pack::gem3, 499, 499, 0, true}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

TEST_F(CoinShopTest, ThePacksShowTheirPricesAndCoins) {
  OpenCoinsWithGems(10);
  EXPECT_EQ(PackOf(Pack::gem1).priceText->text, "5");
  EXPECT_EQ(PackOf(Pack::gem2).priceText->text, "50");
  EXPECT_EQ(PackOf(Pack::gem3).priceText->text, "500");
  EXPECT_EQ(PackOf(Pack::ads).priceText->text, "Video");
  // Each card says what it pays.
  std::vector<std::string> paid;
  for (Pack type : {Pack::ads, Pack::gem1, Pack::gem2, Pack::gem3}) {
    std::string texts;
    for (engine::ui::Text* t : PackOf(type).gameObject().GetComponentsInChildren<engine::ui::Text>()) texts += t->text + "|";
    paid.push_back(texts);
  }
  EXPECT_NE(paid[0].find("|500|"), std::string::npos) << paid[0];
  EXPECT_NE(paid[1].find("|1000|"), std::string::npos) << paid[1];
  EXPECT_NE(paid[2].find("|11000|"), std::string::npos) << paid[2];
  EXPECT_NE(paid[3].find("|110000|"), std::string::npos) << paid[3];
}

TEST_F(CoinShopTest, WithoutAnAdServiceTheVideoPackSaysSoPaysNothingAndComesBack) {
  OpenCoinsWithGems(10);
  BuyCoin& video = PackOf(Pack::ads);
  EXPECT_TRUE(video.button->interactable);
  EXPECT_EQ(Caption(*video.button), "Watch");
  const int coins = Store().GetCoin();
  engine::LogCapture::Clear();
  wgtest::Tap(*h, *video.button);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "coin500"));
  EXPECT_EQ(Store().GetCoin(), coins);
  EXPECT_TRUE(video.button->interactable) << "the player can try again";
}

}  // namespace
