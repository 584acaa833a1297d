/*
 * Exercises the menu's coins and gems from a button press down to the stored progress. The
 * fixture's constructor builds the bank, shop and economy panels; the tests then act through
 * CoinManager, an UpdateButton card or the SaveSerial store, and compare what is stored with what
 * the texts show and whether the prompt is up. GoogleTest makes a new fixture for each test, but
 * the cases looped over inside one test share a single progress. Such loops therefore measure
 * differences, put balances back or count on the order of their rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "rewards/DailyEventManager.h"
#include "core/LanguageManager.h"
#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "economy/UpdateButton.h"
#include "economy/CoinManager.h"
#include "economy/MenuFixture.h"
#include "economy/NotEnough.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/HeadlessAudio.h"
#include "platform/Localization.h"
#include "scenes/AudioSetup.h"
#include "scenes/BankSetup.h"
#include "scenes/EconomySetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/MenuPanels.h"

namespace {

using BtnType = UpdateButton::BtnType;
using Mission = DailyEventManager::DailyEvent;

// The start menu's economy on a fresh player's progress: the store, the sounds, the languages,
// the shop and the economy panels, run until everything has drawn once.
class EconomyTest : public wgtest::MenuTest {
 protected:
  EconomyTest() {
    // The shop has to exist before the economy, because BuildEconomy is handed the pointer that
    // BuildShopPanel returned.
    StartMenu([this](engine::World& w, engine::GameObject* canvas) {
      scenes::BuildBankManager(w);  // the bar shows the bank's income
      shop = scenes::BuildShopPanel(w, canvas);
      panels = scenes::BuildEconomy(w, canvas, shop);
    });
    panels.upgrades->SetActive(true);
    h->Step(2);
    // Start-up sounds are dropped here and the subscription comes after the two steps, so Played()
    // and coinGemChanges tell only of what a test does itself.
    output.ClearPlays();
    store().ChangedCoinGem.Subscribe([this](engine::Object*) { ++coinGemChanges; });
  }

  // These three look Instance up on each call and dereference it unchecked, so they are usable
  // only once StartMenu has built the menu.
  static SaveSerial& store() { return *SaveSerial::Instance; }
  static CoinManager& wallet() { return *CoinManager::Instance; }
  static NotEnough& prompt() { return *NotEnough::Instance; }
  bool PromptShown() const { return panels.notEnough->activeSelf(); }
  std::string PromptText() const { return prompt().text->text; }
  // Returns a reference to the live card and throws when no card has the type, so a missing card
  // ends the test with a message instead of a null dereference.
  UpdateButton& CardOf(BtnType type) const {
    for (UpdateButton* card : panels.upgrades->GetComponentsInChildren<UpdateButton>(true))
      if (card->type == type) return *card;
    throw std::out_of_range("no card");
  }
  std::string Shown(engine::Handle<engine::ui::Text> t) const { return t->text; }
  // The tab of the shop that is selected now.
  Selection::Types SelectedTab() const {
    // The tab is found by position: the index of the selected button is cast to Selection::Types.
    // This holds only while selectionBtns lists its buttons in the order of the enum's values.
    Selection* selection = shop->GetComponentInChildren<Selection>(true);
    for (std::size_t i = 0; i < selection->selectionBtns.size(); ++i)
      if (selection->selectionBtns[i] == selection->selectionBtn) return static_cast<Selection::Types>(i);
    throw std::out_of_range("no tab");
  }

  engine::GameObject* shop = nullptr;    // the shop overlay
  scenes::EconomyPanels panels;          // the economy of the menu
  int coinGemChanges = 0;                // ChangedCoinGem raised since the menu stood
};

// Pins the starting figures that later tests calculate from: 455 coins and 10 gems.
TEST_F(EconomyTest, ANewPlayersBarShowsTheStoredBalancesAndNoIncome) {
  EXPECT_EQ(Shown(wallet().coinTxt), "455");
  EXPECT_EQ(Shown(wallet().gemTxt), "10");
  EXPECT_EQ(Shown(wallet().coinperminTxt), "+0");
  EXPECT_EQ(wallet().slider->maxValue(), 600);
  EXPECT_FALSE(PromptShown());
}

struct SpendCase {
  const char* name;  // what the case shows
  bool gems;         // spend gems rather than coins
  int price;         // what is spent
  bool paid;         // the result
  int left;          // the balance afterwards
};

// The prices sit on both sides of the limit: with 455 coins a price of 455 is paid and leaves 0,
// while 456 is refused and leaves 455. A price of 0 counts as paid and still raises ChangedCoinGem
// once.
TEST_F(EconomyTest, ASpendIsPaidOnlyWhenTheBalanceCoversItAndARefusalChangesNothing) {
  const std::vector<SpendCase> cases{
      {"all coins", false, 455, true, 0},  {"one coin more than owned", false, 456, false, 455},
      {"nothing", false, 0, true, 455},    {"all gems", true, 10, true, 0},
      {"one gem more than owned", true, 11, false, 10},
  };
  for (const SpendCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData before = Stored();
    int owned = c.gems ? before.gem : before.coin;
    // Reset in each round, since putting the balance back at the end of the previous one also goes
    // through the store and may raise the event.
    coinGemChanges = 0;
    bool paid = c.gems ? wallet().RemoveGemandSave(c.price) : wallet().RemoveCoinandSave(c.price);
    EXPECT_EQ(paid, c.paid);
    int stored = c.gems ? Stored().gem : Stored().coin;
    EXPECT_EQ(stored, c.left);
    EXPECT_EQ(c.gems ? wallet().GetGem() : wallet().GetCoin(), c.left);
    EXPECT_EQ(Shown(c.gems ? wallet().gemTxt : wallet().coinTxt), std::to_string(c.left));
    EXPECT_EQ(coinGemChanges, c.paid ? 1 : 0);
    EXPECT_EQ(PromptShown(), !c.paid);
    if (!c.paid) EXPECT_EQ(PromptText(), c.gems ? "NOT ENOUGH GEMS" : "NOT ENOUGH COINS");
    // Closed by hand, or the prompt of a refused case would still be up when the next case expects
    // none.
    panels.notEnough->SetActive(false);
    // Put the balance back for the next case.
    if (c.gems) store().AddGem(owned - stored);
    else store().AddCoin(owned - stored);
  }
}

// Both ways of adding coins count towards the mission: 40 + 5 = 45, which also takes the balance
// from 455 to 500. The 3 gems add nothing to it, and spending 100 coins afterwards does not lower
// it.
TEST_F(EconomyTest, EarningsAreStoredAndShownAndCoinEarningsCountTheCoinMissions) {
  wallet().AddCoin(40);
  wallet().AddCoinandSave(5);
  wallet().AddGem(3);
  EXPECT_EQ(Stored().coin, 500);
  EXPECT_EQ(Stored().gem, 13);
  EXPECT_EQ(Shown(wallet().coinTxt), "500");
  EXPECT_EQ(Shown(wallet().gemTxt), "13");
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), 45);
  wallet().RemoveCoinandSave(100);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), 45);
}

TEST_F(EconomyTest, TheBarRedrawsOnTheStoresChangesAlsoAfterItWasHiddenAndShownAgain) {
  store().AddCoin(100);  // a payout that goes to the store directly
  EXPECT_EQ(Shown(wallet().coinTxt), "555");
  panels.wallet->SetActive(false);
  // Changed while the bar is hidden, so the 15 seen later shows that the bar catches up when it
  // returns.
  store().AddGem(5);
  panels.wallet->SetActive(true);
  h->Step();
  EXPECT_EQ(Shown(wallet().gemTxt), "15");
  // No step follows this change: 20 must appear during the call itself, which needs the bar to be
  // listening to the store again after it was hidden.
  store().AddGem(5);
  EXPECT_EQ(Shown(wallet().gemTxt), "20");
}

// The language is chosen before the refused spend, and the prompt stays open between the two
// halves, so the second refusal has to replace the German text with the French one. 1000 is more
// than either starting balance.
TEST_F(EconomyTest, ThePromptSaysWhatIsMissingInTheChosenLanguageWithTheCurrencyWordInEnglish) {
  LanguageManager::Instance->LocaleSelected(std::string_view("Deutsch"));
  wallet().RemoveCoinandSave(1000);
  EXPECT_EQ(PromptText(), "NICHT GENUG COINS");
  LanguageManager::Instance->LocaleSelected(std::string_view("Français"));
  wallet().RemoveGemandSave(1000);
  EXPECT_EQ(PromptText(), "PAS ASSEZ DE GEMS");
}

TEST_F(EconomyTest, ThePromptsButtonOpensTheShopOnTheMissingCurrencysTab) {
  struct Case {
    bool gems;                // which currency was missing
    Selection::Types tab;     // the tab the shop opens on
  };
  for (Case c : {Case{true, Selection::Types::gems}, Case{false, Selection::Types::coin}}) {
    SCOPED_TRACE(c.gems ? "gems" : "coins");
    // Each round starts with the shop closed and the upgrades open, so the checks below can only
    // pass if the prompt's button switched both. The second round also has to move the shop from
    // the gems tab to the coin tab.
    shop->SetActive(false);
    panels.upgrades->SetActive(true);
    if (c.gems) wallet().RemoveGemandSave(1000);
    else wallet().RemoveCoinandSave(1000);
    prompt().button->onClick.Invoke();
    h->Step();
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(panels.upgrades->activeSelf());
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(SelectedTab(), c.tab);
  }
}

struct UpgradeCase {
  BtnType type;       // the card
  bool gems;          // what it costs
  int price;          // a new player's first step
  Mission mission;    // the mission it counts
};

TEST_F(EconomyTest, AnUpgradePaysItsPriceRaisesAndStoresTheLevelPlaysItsSoundAndCountsItsMission) {
  // The bank and Army steps cost 10 gems each, and a new player has just 10 in all. The coins
  // suffice without help: 455 - 150 - 150 = 155.
  store().AddGem(100);
  const std::vector<UpgradeCase> cases{
      {BtnType::wall, false, 150, Mission::levelupWall1Time},
      {BtnType::archer, false, 150, Mission::levelUpArchers1Time},
      {BtnType::bank, true, 10, Mission::levelUpBank1Time},
      {BtnType::Army, true, 10, Mission::levelUpArmy1Time},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Copies taken before and after the click give each case its own difference, although the
    // cases spend from one purse. The level checks also show that a card raises its own level and
    // leaves the other three alone.
    SaveData before = Stored();
    int upgrades = Played("upgrade");
    CardOf(c.type).btn->onClick.Invoke();
    SaveData after = Stored();
    EXPECT_EQ(c.gems ? before.gem - after.gem : before.coin - after.coin, c.price);
    EXPECT_EQ(after.wallLevel - before.wallLevel, c.type == BtnType::wall ? 1 : 0);
    EXPECT_EQ(after.ArchersLevel - before.ArchersLevel, c.type == BtnType::archer ? 1 : 0);
    EXPECT_EQ(after.BankLevel - before.BankLevel, c.type == BtnType::bank ? 1 : 0);
    EXPECT_EQ(after.maxTroop - before.maxTroop, c.type == BtnType::Army ? 5 : 0);
    EXPECT_EQ(Played("upgrade"), upgrades + 1);
    EXPECT_EQ(DailyEventManager::GetEventCurrentVal(c.mission), 1);
    EXPECT_EQ(Shown(CardOf(c.type).levelTxt), "2");
    EXPECT_FALSE(PromptShown());
  }
  // The next prices move differently: the wall goes from 150 to 300 and the Army from 10 to 25,
  // while the bank stays at 10.
  EXPECT_EQ(Shown(CardOf(BtnType::wall).costTxt), "300");
  EXPECT_EQ(Shown(CardOf(BtnType::bank).costTxt), "10");
  EXPECT_EQ(Shown(CardOf(BtnType::Army).costTxt), "25");
}

TEST_F(EconomyTest, AnUpgradeTheWalletRefusesChangesNothingButOpensThePrompt) {
  for (BtnType type : {BtnType::wall, BtnType::bank}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Sets the balances to exactly 149 coins and 9 gems, one short of the first wall and bank
    // prices. From 455 coins the amount added is -455 + 149 = -306.
    store().AddCoin(-Stored().coin + 149);
    store().AddGem(-Stored().gem + 9);
    SaveData before = Stored();
    UpdateButton& card = CardOf(type);
    std::string level = Shown(card.levelTxt), cost = Shown(card.costTxt);
    // Buy() is called directly, so the refusal is checked in the purchase itself and not in the
    // button's state.
    card.Buy();
    SaveData after = Stored();
    EXPECT_EQ(after.coin, before.coin);
    EXPECT_EQ(after.gem, before.gem);
    EXPECT_EQ(after.wallLevel, before.wallLevel);
    EXPECT_EQ(after.BankLevel, before.BankLevel);
    EXPECT_EQ(Played("upgrade"), 0);
    EXPECT_EQ(Shown(card.levelTxt), level);
    EXPECT_EQ(Shown(card.costTxt), cost);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(PromptText(), type == BtnType::wall ? "NOT ENOUGH COINS" : "NOT ENOUGH GEMS");
    panels.notEnough->SetActive(false);
  }
}

TEST_F(EconomyTest, TheCardsShowTheirLevelAndThePriceOfTheNextStep) {
  struct Case {
    BtnType type;       // the card
    // Steps add up over the rows of one type: the wall's 0, 1, 1 and 7 steps show levels 1, 2, 3
    // and 10. Reordering or removing a row changes what the later rows of that type must show.
    int steps;          // upgrades stored before the draw
    const char* level;  // the level shown
    const char* cost;   // the price shown
  };
  const std::vector<Case> cases{
      {BtnType::wall, 0, "1", "150"},  {BtnType::wall, 1, "2", "300"},    {BtnType::wall, 1, "3", "550"},
      {BtnType::wall, 7, "10", "5100"}, {BtnType::archer, 0, "1", "150"}, {BtnType::archer, 2, "3", "550"},
      {BtnType::bank, 0, "1", "10"},   {BtnType::bank, 4, "5", "10"},     {BtnType::Army, 0, "1", "10"},
      {BtnType::Army, 1, "2", "25"},   {BtnType::Army, 7, "9", "410"},    {BtnType::Army, 1, "10", "505"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " level " + c.level);
    for (int i = 0; i < c.steps; ++i) {
      switch (c.type) {
        case BtnType::wall: store().AddWallLevel(); break;
        case BtnType::archer: store().AddArcherLevel(); break;
        case BtnType::bank: store().AddBankLevel(); break;
        case BtnType::Army: store().AddMaxTroop(); break;
      }
    }
    UpdateButton& card = CardOf(c.type);
    // The steps above went to the store and not through the card, so the card is told to read its
    // level and price again.
    card.init();
    EXPECT_EQ(Shown(card.levelTxt), c.level);
    EXPECT_EQ(Shown(card.costTxt), c.cost);
    // Only the Army card closes, and only at level 10; the wall card stays usable at that level.
    EXPECT_EQ(card.btn->interactable, c.type != BtnType::Army || std::string(c.level) != "10");
  }
}

TEST_F(EconomyTest, APlayerTapsTheWallCardTwiceAndTheSecondTapSendsThemToTheCoinShop) {
  store().AddCoin(-154);  // 301 coins: the first wall step costs 150, the next 300
  // Goes through Tap() instead of invoking onClick, so the button has to be reachable on screen as
  // it is for a player. 301 - 150 leaves 151, too little for the next 300.
  Tap(*CardOf(BtnType::wall).btn);
  EXPECT_EQ(Stored().wallLevel, 2);
  EXPECT_EQ(Shown(wallet().coinTxt), "151");
  Tap(*CardOf(BtnType::wall).btn);
  EXPECT_EQ(Stored().wallLevel, 2);
  ASSERT_TRUE(PromptShown());
  EXPECT_EQ(PromptText(), "NOT ENOUGH COINS");
  Tap(*prompt().button);
  EXPECT_FALSE(PromptShown());
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_EQ(SelectedTab(), Selection::Types::coin);
}

TEST_F(EconomyTest, AFullArmyBuysNothingEvenWithGemsEnough) {
  // Nine steps of 5 bring the troop from 5 to its limit of 50. The 1000 gems added exceed the last
  // price shown, 505, so a lack of gems cannot be what stops the purchase.
  for (int i = 0; i < 9; ++i) store().AddMaxTroop();
  store().AddGem(1000);
  UpdateButton& army = CardOf(BtnType::Army);
  army.init();
  SaveData before = Stored();
  // Called past the disabled button on purpose: Buy() must itself refuse at the limit, without
  // charging, playing the sound or opening the prompt.
  army.Buy();
  EXPECT_EQ(Stored().maxTroop, 50);
  EXPECT_EQ(Stored().gem, before.gem);
  EXPECT_EQ(Played("upgrade"), 0);
  EXPECT_FALSE(army.btn->interactable);
  EXPECT_FALSE(PromptShown());
}

}  // namespace
