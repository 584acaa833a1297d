// The troop panel of the world map through its real components: packs of five up to the army
// capacity, prices by city and unit level, and the invade button that pays and loads the battle.
#include <gtest/gtest.h>

#include <string>

#include "art/Art.h"
#include "economy/InvadeManager.h"
#include "economy/MenuFixture.h"
#include "economy/PointManager.h"
#include "economy/TroopAddButton.h"
#include "economy/TroopManager.h"
#include "engine/World.h"
#include "scenes/Scenes.h"
#include "scenes/WorldMapScene.h"
#include "support/Touch.h"

namespace {

using Kind = FighterKind;

// The world map on a player's progress, with a stand-in invade scene to land in.
class TroopSelectionTest : public wgtest::MenuTest {
 protected:
  // The sprites are generated before any scene is built, so the map's components find them when
  // they start.
  TroopSelectionTest() { art::GenerateAll(); }

  /// Opens the map after `prepare` changed the stored progress, and the troop panel of city `p`.
  void OpenCity(int p, const std::function<void(SaveSerial&)>& prepare = {}) {
    // The menu is needed merely for its store, sounds and languages, so its canvas stays empty.
    // `prepare` must run between the two scenes: the store exists by then, and the map has not yet
    // read the progress.
    StartMenu([](engine::World&, engine::GameObject*) {});
    if (prepare) prepare(*SaveSerial::Instance);
    h->world().scenes().Register(scenes::kWorldMap, "WorldMap", scenes::BuildWorldMapScene);
    // An empty scene is enough to land in, because the tests check just that the active scene
    // changed.
    h->world().scenes().Register(scenes::kInvade, "Invade", [](engine::World&) {});
    h->world().scenes().LoadSceneNow(scenes::kWorldMap);
    h->Step(3);
    OpenPanel(p);
  }
  void OpenPanel(int p) {
    for (PointManager* point : h->world().FindObjectsOfType<PointManager>())
      if (point->level == p) Tap(*point->gameObject().GetComponent<engine::ui::Button>());
    // A fatal assertion leaves this helper but not the test that called it. If no point carries
    // the number `p`, nothing is tapped and a closed panel is caught here.
    ASSERT_TRUE(troops().panel->activeSelf());
    ASSERT_EQ(troops().level, p);
  }
  static TroopManager& troops() { return *TroopManager::Instance; }
  TroopAddButton& Unit(Kind kind) const {
    for (TroopAddButton* b : h->world().FindObjectsOfType<TroopAddButton>())
      if (b->characterType == kind) return *b;
    throw std::out_of_range("no troop button");
  }
  void Add(Kind kind) { Tap(*Unit(kind).addButton); }
  void Remove(Kind kind) { Tap(*Unit(kind).removeButton); }
  void Invade() { Tap(*wgtest::ShownButton(h->world(), "Invade")); }
  // The store offers a relative change, so the difference is added: from 25 coins to 10 it adds
  // -15.
  static void SetCoins(int coins) { SaveSerial::Instance->AddCoin(coins - SaveSerial::Instance->GetCoin()); }
  int Scene() const { return h->world().scenes().activeIndex(); }
};

struct PriceCase {
  int city;       // the city's number
  int unitLevel;  // the unit type's upgrade level
  int price;      // coins per unit
};

TEST(TroopPrice, GrowsWithTheRootOfCityTimesUnitLevel) {
  for (PriceCase c : {PriceCase{1, 1, 1}, PriceCase{4, 1, 2}, PriceCase{10, 3, 5}, PriceCase{50, 5, 15},
                      PriceCase{3, 1, 1}, PriceCase{1, 0, 0}})
    EXPECT_EQ(TroopManager::UnitCost(c.city, c.unitLevel), c.price) << c.city << " x " << c.unitLevel;
}

TEST_F(TroopSelectionTest, ANewPlayersCapacityHoldsTwoPacks) {
  OpenCity(1);
  EXPECT_EQ(troops().countTxt->text, "0/10");
  EXPECT_EQ(troops().costTxt->text, "0");
  Add(Kind::Sword);
  Add(Kind::Archer);
  Add(Kind::Spear);  // the capacity is reached: nothing more joins
  EXPECT_EQ(troops().currentTroop, 10);
  EXPECT_EQ(troops().countTxt->text, "10/10");
  EXPECT_EQ(troops().costTxt->text, "10");
  // The refused pack leaves no entry behind, not even one with zero units.
  EXPECT_EQ(troops().troopList, (std::map<Kind, int>{{Kind::Sword, 5}, {Kind::Archer, 5}}));
}

TEST_F(TroopSelectionTest, ALargerArmyTakesMorePacksAndEachTypeHasOneLine) {
  OpenCity(1, [](SaveSerial& s) { s.AddMaxTroop(); });  // army size 10: capacity 15
  Add(Kind::Sword);
  Add(Kind::Sword);
  Add(Kind::Witch);
  EXPECT_EQ(troops().countTxt->text, "15/15");
  TroopCard& swords = *troops().troopCardList.at(Kind::Sword);
  EXPECT_TRUE(swords.gameObject().activeSelf());
  EXPECT_EQ(swords.countTxt->text, "10");
  // Ten units at one coin each, since city 1 with unit level 1 has a price of 1.
  EXPECT_EQ(swords.costTxt->text, "10");
  EXPECT_EQ(swords.image->sprite, Unit(Kind::Sword).image->sprite);
  EXPECT_NE(&swords, troops().troopCardList.at(Kind::Witch).get());
  EXPECT_FALSE(troops().troopCard->gameObject().activeSelf());  // the template line stays hidden
}

TEST_F(TroopSelectionTest, RemovingTheLastPackHidesTheLineButKeepsTheEntry) {
  OpenCity(1);
  Remove(Kind::Sword);  // nothing chosen yet
  EXPECT_EQ(troops().currentTroop, 0);
  Add(Kind::Sword);
  Remove(Kind::Archer);  // a type without units
  // Removing a type that was never added must neither push the total down nor touch another type's
  // units.
  EXPECT_EQ(troops().currentTroop, 5);
  Remove(Kind::Sword);
  EXPECT_EQ(troops().currentTroop, 0);
  EXPECT_EQ(troops().cost, 0);
  EXPECT_EQ(troops().countTxt->text, "0/10");
  // The emptied type keeps an entry of zero, while the Archer never gets one. Code that reads the
  // list must therefore accept zero counts.
  EXPECT_EQ(troops().troopList, (std::map<Kind, int>{{Kind::Sword, 0}}));
  EXPECT_FALSE(troops().troopCardList.at(Kind::Sword)->gameObject().activeSelf());
  Add(Kind::Sword);  // the same line comes back
  EXPECT_TRUE(troops().troopCardList.at(Kind::Sword)->gameObject().activeSelf());
  EXPECT_EQ(troops().troopCardList.at(Kind::Sword)->countTxt->text, "5");
}

TEST_F(TroopSelectionTest, AnotherCityChangesThePricesAndKeepsTheTroop) {
  OpenCity(1, [](SaveSerial& s) {
    while (s.GetWaveLevel() < 4) s.AddWaveLevel();  // city 4 shows on the map
  });
  Add(Kind::Sword);
  Add(Kind::Archer);
  EXPECT_EQ(troops().cost, 10);
  // Hidden first, so that the check in OpenPanel proves that the tap on city 4 opened the panel
  // again.
  troops().panel->SetActive(false);
  OpenPanel(4);
  EXPECT_EQ(troops().currentTroop, 10);
  // The ten units stay, but at city 4 each costs the root of 4 x 1, so 2 coins: 20 in all and 10
  // for the five archers.
  EXPECT_EQ(troops().cost, 20);
  EXPECT_EQ(troops().costTxt->text, "20");
  EXPECT_EQ(troops().troopCardList.at(Kind::Archer)->costTxt->text, "10");
}

TEST_F(TroopSelectionTest, InvadingWithTheExactBalanceHandsOverTheTroopAndLoadsTheBattle) {
  OpenCity(1);
  Add(Kind::Sword);
  Add(Kind::Spear);
  // Ten units at one coin each cost exactly this balance, which pins that an equal amount is
  // enough.
  SetCoins(10);
  Invade();
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), 0);
  EXPECT_EQ(InvadeManager::GetAllTroopCount(), 10);
  EXPECT_EQ(InvadeManager::GetLevel(), 1);
  EXPECT_EQ(InvadeManager::GetTroopCount(Kind::Spear), 5);
  // A type that was not chosen reads as zero instead of failing.
  EXPECT_EQ(InvadeManager::GetTroopCount(Kind::Archer), 0);
  // The battle need not be active in the frame of the tap, so frames run until it is.
  EXPECT_TRUE(h->StepUntil([&] { return Scene() == scenes::kInvade; }));
}

TEST_F(TroopSelectionTest, TooFewCoinsOpenThePromptAndKeepThePlayerOnTheMap) {
  OpenCity(1);
  Add(Kind::Sword);
  // One coin short of the five that the pack costs.
  SetCoins(4);
  Invade();
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), 4);
  EXPECT_TRUE(h->world().FindObject("Not Enough Panel")->activeSelf());
  EXPECT_EQ(troops().currentTroop, 5);
  // Waits long enough for a delayed scene change to show itself; checking at once could miss it.
  h->Step(120);
  EXPECT_EQ(Scene(), scenes::kWorldMap);
}

TEST_F(TroopSelectionTest, InvadingWithoutUnitsStaysOnTheMap) {
  OpenCity(1);
  SetCoins(0);
  // The troop handed over is static and outlives a scene, so an earlier test may have left its
  // own. Clearing it makes the zero level below meaningful.
  InvadeManager::SetTroop({}, 0, 0);
  // An empty troop costs nothing, so a balance of zero would cover it. What holds the player back
  // has to be the missing units, not the price.
  Invade();
  h->Step(120);
  EXPECT_EQ(Scene(), scenes::kWorldMap);
  EXPECT_EQ(InvadeManager::GetLevel(), 0);
}

}  // namespace
