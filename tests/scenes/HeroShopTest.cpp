// The shop's heroes tab of the start scene as a player meets it: each hero's offer unlocks at its
// wave, a tap buys it for gems and the hero stands on the field at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/Art.h"
#include "battle/CustomizeCraracter.h"
#include "battle/SpawnManager.h"
#include "core/LanguageManager.h"
#include "economy/BuyWithGemButton.h"
#include "economy/NotEnough.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "scenes/StartSceneFixture.h"
#include "support/Touch.h"

namespace {

using Hero = HeroManager::HeroTypes;

class HeroShopTest : public wgtest::StartSceneTest {
 protected:
  /// Starts the game at wave `wave` and opens the shop on its heroes tab.
  void OpenHeroesAtWave(int wave) {
    StartAtWave(wave);
    TapCaption("Shop");
    TapCaption("Heroes");
  }
  /// The offer of `hero` on the heroes tab.
  BuyWithGemButton& Offer(Hero hero) {
    for (BuyWithGemButton* b : h->world().FindObjectsOfType<BuyWithGemButton>())
      if (b->itemtype == hero) return *b;
    throw std::runtime_error("no offer of the hero");
  }
  /// What the offer shows: the price, or the lock text, or "" when neither shows; and whether
  /// its button can be pressed.
  static std::string Shows(const BuyWithGemButton& b) {
    std::string shown;
    if (b.priceText->gameObject().activeInHierarchy()) shown += b.priceText->text;
    if (b.unlockText->gameObject().activeInHierarchy()) shown += b.unlockText->text;
    return shown + (b.button->interactable ? " [buy]" : "");
  }
  static SaveSerial& Store() { return *SaveSerial::Instance; }
  static std::size_t OnField() { return SpawnManager::Instance->characters.size(); }
};

TEST_F(HeroShopTest, EachHeroIsOfferedFromItsWaveAndATapBuysItOntoTheField) {
  OpenHeroesAtWave(10);
  EXPECT_EQ(Shows(Offer(Hero::WhiteGhost)), "10 [buy]");
  EXPECT_EQ(Shows(Offer(Hero::BlueGhost)), "Unlock at wave level 25");
  EXPECT_EQ(Shows(Offer(Hero::WhiteReaper)), "Unlock at wave level 50");
  EXPECT_EQ(Shows(Offer(Hero::BlueReaper)), "Unlock at wave level 100");
  EXPECT_EQ(OnField(), 0u);

  wgtest::Tap(*h, *Offer(Hero::BlueGhost).button);  // locked: nothing happens
  EXPECT_EQ(Store().GetHeroLevel(Hero::BlueGhost), 0);

  ASSERT_EQ(Store().GetGem(), 10);
  wgtest::Tap(*h, *Offer(Hero::WhiteGhost).button);
  EXPECT_EQ(Store().GetGem(), 0);
  EXPECT_EQ(Store().GetHeroLevel(Hero::WhiteGhost), 1);
  EXPECT_EQ(Shows(Offer(Hero::WhiteGhost)), "") << "owned: the offer is spent";
  ASSERT_EQ(OnField(), 1u);
  EXPECT_NE(SpawnManager::Instance->characters[0]->gameObject().Find("whiteghostBody"), nullptr);

  // A wave won in the same scene unlocks the next offer, which the gems left do not pay.
  while (Store().GetWaveLevel() < 25) Store().AddWaveLevel();
  EXPECT_EQ(Shows(Offer(Hero::BlueGhost)), "50 [buy]");
  wgtest::Tap(*h, *Offer(Hero::BlueGhost).button);
  EXPECT_EQ(Store().GetHeroLevel(Hero::BlueGhost), 0);
  ASSERT_NE(NotEnough::Instance, nullptr);
  EXPECT_TRUE(NotEnough::Instance->panel->activeSelf());
  EXPECT_EQ(NotEnough::Instance->text->text, "NOT ENOUGH GEMS");
  EXPECT_EQ(OnField(), 1u);
}

TEST_F(HeroShopTest, TheLockTextFollowsTheChosenLanguage) {
  OpenHeroesAtWave(1);
  LanguageManager::Instance->LocaleSelected(std::string_view("Deutsch"));
  EXPECT_EQ(Shows(Offer(Hero::WhiteGhost)), "Freigeschaltet ab Welle 10");
}

}  // namespace
