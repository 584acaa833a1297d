// The unit upgrade panel of the start scene as a player meets it: "Units" on the menu opens the
// unit cards and the hero cards; the cards buy levels for coins and a hero not owned yet is
// found in the shop's heroes tab.
#include <gtest/gtest.h>

#include <string>

#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "economy/BuyWithGemButton.h"
#include "economy/NotEnough.h"
#include "economy/UpdateCharacterButton.h"
#include "economy/UpgradeHeroBtn.h"
#include "engine/UI.h"
#include "platform/HeadlessAudio.h"
#include "scenes/StartSceneFixture.h"
#include "support/Touch.h"

namespace {

using Unit = UpdateCharacterButton::CharacterType;
using Hero = UpgradeHeroBtn::HeroTypes;

// Adds to the start scene fixture a silent audio output that records what was played, and helpers
// that read a card as one line of text, so that a test can compare all its figures at once.
class UnitUpgradesTest : public wgtest::StartSceneTest {
 protected:
  // The member is already constructed when this body runs, so its address can be handed out here.
  UnitUpgradesTest() { platform::AudioOutput::SetCurrent(&output); }
  ~UnitUpgradesTest() override {
    // The world goes first, while the output it may play on still exists; then the global pointer
    // is cleared, before the member itself is destroyed.
    h.reset();
    platform::AudioOutput::SetCurrent(nullptr);
  }

  /// Starts the game at wave `wave` and opens the unit panel from the menu.
  void OpenUnitsAtWave(int wave) {
    StartAtWave(wave);
    TapCaption("Units");
    // Forgets the sounds of the launch and of the menu tap, so that Played() counts only what the
    // test does next.
    output.ClearPlays();
  }
  // Works for both kinds of card because each has a characterType field. It returns a reference
  // and so has no null to give back; a missing card throws, which fails the test.
  template <class Card, class Kind>
  Card& CardOf(Kind kind) {
    for (Card* c : h->world().FindObjectsOfType<Card>())
      if (c->characterType == kind) return *c;
    throw std::runtime_error("no card");
  }
  UpdateCharacterButton& UnitCard(Unit unit) { return CardOf<UpdateCharacterButton>(unit); }
  UpgradeHeroBtn& HeroCard(Hero hero) { return CardOf<UpgradeHeroBtn>(hero); }
  /// The card's "Upgrade" button.
  static engine::ui::Button& UpgradeOf(const engine::Handle<engine::GameObject>& controls) {
    return *controls->GetComponentInChildren<engine::ui::Button>();
  }
  /// What a card shows: health, gain, damage, gain and price, then what it offers.
  template <class Card>
  static std::string Shows(const Card& c) {
    // A new player's sword card reads "47 +7 6 +1 150": health 47 with 7 more at the next level,
    // damage 6 with 1 more, price 150.
    std::string shown = c.health->text + " " + c.addHealth->text + " " + c.damage->text + " " +
                        c.addDamage->text + " " + c.cost->text;
    if (c.updateObject->activeInHierarchy()) shown += " [upgrade]";
    // The choice must be made at compile time: only hero cards have unlockbtn and only unit cards
    // have unlockTxt, so a plain if would not compile for either type.
    if constexpr (std::is_same_v<Card, UpgradeHeroBtn>) {
      if (c.unlockbtn->gameObject().activeInHierarchy()) shown += " [unlock]";
    } else {
      if (c.unlockTxt->gameObject().activeInHierarchy()) shown += " [locked]";
    }
    return shown;
  }
  int Played(const std::string& name) const {
    int n = 0;
    for (const auto& p : output.plays()) n += p.clip == name;
    return n;
  }
  static SaveSerial& Store() { return *SaveSerial::Instance; }
  // The position of the selected button is taken as the enum value, so the tabs must stand in the
  // order of Selection::Types.
  Selection::Types SelectedTab() {
    Selection* selection = h->world().FindObjectOfType<Selection>();
    for (std::size_t i = 0; i < selection->selectionBtns.size(); ++i)
      if (selection->selectionBtns[i] == selection->selectionBtn) return static_cast<Selection::Types>(i);
    throw std::out_of_range("no tab");
  }

  platform::HeadlessAudioOutput output;  // what the sounds play on
};

TEST_F(UnitUpgradesTest, TheSwordCardBuysLevelsForCoinsUntilTheWalletRefuses) {
  OpenUnitsAtWave(1);
  UpdateCharacterButton& sword = UnitCard(Unit::Sword);
  ASSERT_TRUE(sword.gameObject().activeInHierarchy());
  EXPECT_EQ(Shows(sword), "47 +7 6 +1 150 [upgrade]");
  ASSERT_EQ(Store().GetCoin(), 455);

  // The wallet goes 455 - 150 = 305, then 305 - 300 = 5, while health climbs by 7 a level, 47 to
  // 54 to 61, and damage by 1.
  wgtest::Tap(*h, UpgradeOf(sword.updateObject));
  EXPECT_EQ(Store().GetCharacterLevel(Unit::Sword), 2);
  EXPECT_EQ(Store().GetCoin(), 305);
  EXPECT_EQ(Shows(sword), "54 +7 7 +1 300 [upgrade]");
  EXPECT_EQ(Played("upgrade"), 1);

  wgtest::Tap(*h, UpgradeOf(sword.updateObject));
  EXPECT_EQ(Store().GetCoin(), 5);
  EXPECT_EQ(Shows(sword), "61 +7 8 +1 550 [upgrade]");

  // 5 coins do not pay 550: the prompt opens and nothing else changes.
  output.ClearPlays();
  wgtest::Tap(*h, UpgradeOf(sword.updateObject));
  EXPECT_EQ(Store().GetCharacterLevel(Unit::Sword), 3);
  EXPECT_EQ(Store().GetCoin(), 5);
  EXPECT_EQ(Played("upgrade"), 0);
  EXPECT_EQ(NotEnough::Instance->text->text, "NOT ENOUGH COINS");
  EXPECT_TRUE(NotEnough::Instance->panel->activeSelf());
  EXPECT_EQ(Store().GetCharacterLevel(Unit::Archer), 1) << "one card raises one unit type";
}

TEST_F(UnitUpgradesTest, AHeroNotOwnedLeadsToTheShopAndOnceBoughtItsCardUpgradesIt) {
  // The card references taken below stay usable while the panel is closed: closing only
  // deactivates the cards, and the ghost card is read again after the shop.
  OpenUnitsAtWave(10);
  UpgradeHeroBtn& ghost = HeroCard(Hero::WhiteGhost);
  EXPECT_EQ(Shows(ghost), "100 +10 10 +2 150 [unlock]");
  EXPECT_EQ(Shows(HeroCard(Hero::BlueReaper)), "500 +50 50 +10 1000 [unlock]");

  // The unlock button buys nothing; it closes this panel and opens the shop on the heroes tab,
  // where the matching offer is then searched by hero type.
  wgtest::Tap(*h, *ghost.unlockbtn);
  EXPECT_FALSE(ghost.gameObject().activeInHierarchy()) << "the shop closes the unit panel";
  EXPECT_EQ(SelectedTab(), Selection::Types::heroes);
  BuyWithGemButton* offer = nullptr;
  for (BuyWithGemButton* b : h->world().FindObjectsOfType<BuyWithGemButton>())
    if (b->itemtype == Hero::WhiteGhost) offer = b;
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->button->isActiveAndEnabled());
  wgtest::Tap(*h, *offer->button);
  ASSERT_EQ(Store().GetHeroLevel(Hero::WhiteGhost), 1);
  EXPECT_FALSE(offer->button->interactable) << "owned: the offer is spent";

  TapCaption("Back");
  TapCaption("Units");
  // The purchase made the hero level 1, so the gains shown before are now included: health 100 +
  // 10 = 110 and damage 10 + 2 = 12.
  EXPECT_EQ(Shows(ghost), "110 +10 12 +2 225 [upgrade]");
  output.ClearPlays();
  wgtest::Tap(*h, *ghost.updatebtn);
  EXPECT_EQ(Store().GetHeroLevel(Hero::WhiteGhost), 2);
  // Subtracting from the full 455 also shows that buying the hero in the shop took no coins; only
  // the upgrade did.
  EXPECT_EQ(Store().GetCoin(), 455 - 225);
  EXPECT_EQ(Shows(ghost), "120 +10 14 +2 450 [upgrade]");
  EXPECT_EQ(Played("upgrade"), 1);
}

}  // namespace
