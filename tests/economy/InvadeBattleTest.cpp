// The invade battle (scene 2) as the game builds it: the city's defence by its number, the
// troop deployed in packs, the city's wall and archers, and the battle's win and loss.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/Archer.h"
#include "battle/ArcherManager.h"
#include "battle/BackGroundChange.h"
#include "battle/BattleFixture.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/WallManagerInvade.h"
#include "core/MissionCounters.h"
#include "economy/InvadeEnemySpwn.h"
#include "economy/InvadeManager.h"
#include "economy/InvadeSpwnBtn.h"
#include "engine/World.h"
#include "scenes/InvadeScene.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace {

using Kind = FighterKind;
using Troop = std::map<Kind, int>;

// Tests call Invade() first, because the field, the wall and the deploy buttons belong to the
// scene it loads. CountEnds() comes after it, as it subscribes to the GameManager that is current
// at that moment.
class InvadeBattleTest : public wgtest::BattleTest {
 protected:
  /// Hands `troop` over against city `city`, as the troop panel does, and opens the invade scene
  /// on a player at wave `wave`.
  void Invade(int city, const Troop& troop, int wave = 1) {
    int count = 0;
    for (const auto& [kind, n] : troop) count += n;
    // The troop is handed over before the scene loads, so that it is there when the scene is
    // built. The count is the sum over all kinds: 10 Sword and 5 Archer give 15.
    InvadeManager::SetTroop(troop, count, city);
    // Starts with an empty scene, which provides the SaveSerial whose wave is raised next. Waves
    // are only ever added, so a `wave` below the stored one leaves it as it is.
    StartBattleScene([](engine::World&) {});
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
    h->world().scenes().Register(scenes::kInvade, "Invade", scenes::BuildInvadeScene);
    h->world().scenes().Register(scenes::kWorldMap, "WorldMap", [](engine::World&) {});
    h->world().scenes().LoadSceneNow(scenes::kInvade);
    h->Step();
  }
  static SpawnManager& field() { return *SpawnManager::Instance; }
  static GameManager& battle() { return *GameManager::instance; }
  static Health& cityWall() { return *field().wall; }
  // Finds hidden buttons as well: the deploy test asks for the button of a kind that was not
  // brought and checks that it is inactive. Throws if the kind has no button at all.
  InvadeSpwnBtn& Button(Kind kind) const {
    for (InvadeSpwnBtn* b : h->world().FindObjectsOfType<InvadeSpwnBtn>())
      if (b->characterType == kind) return *b;
    throw std::out_of_range("no deploy button");
  }
  void Deploy(Kind kind) { wgtest::Tap(*h, *Button(kind).button); }
  // Takes the list by value, so the loop keeps its own copy if a death removes the unit from the
  // field's list. Handles that have become empty are skipped.
  static void KillAll(std::vector<engine::Handle<CustomizeCraracter>> side) {
    for (auto& f : side)
      if (f) f->GetHealth()->Damage(1e9f);
  }
  // Keeps the order of the field's list, which the tests compare with the expected order of
  // arrival.
  std::vector<Kind> Defenders() const {
    std::vector<Kind> kinds;
    for (const auto& f : field().enemies) kinds.push_back(f->GetPixelCharacter()->GetCharacterType());
    return kinds;
  }
  int Ends() const { return ends; }
  void CountEnds() {
    // Counts the ends instead of setting a flag, so that a battle ending twice is noticed.
    battle().BattleEnd.Subscribe([this](engine::Object*, bool won) {
      ++ends;
      lastWon = won;
    });
  }
  int ends = 0;
  // Also false before any end, so a loss is proven only together with Ends() being 1.
  bool lastWon = false;
};

struct DefenceCase {
  int city;
  int total;    // N
  int opening;  // B
};

// The rows fit whole-number steps: the total is 5 * (city / 8 + 1) and the opening group 5 * (city
// / 16 + 1). City 39 gives 5 * (4 + 1) = 25 and 5 * (2 + 1) = 15. The pairs 7 and 8, and 15 and
// 16, stand on either side of a step.
TEST(InvadeDefence, GrowsWithTheCitysNumber) {
  for (DefenceCase c : {DefenceCase{1, 5, 5}, DefenceCase{7, 5, 5}, DefenceCase{8, 10, 5}, DefenceCase{15, 10, 5},
                        DefenceCase{16, 15, 10}, DefenceCase{24, 20, 10}, DefenceCase{32, 25, 15},
                        DefenceCase{39, 25, 15}, DefenceCase{100, 65, 35}, DefenceCase{199, 125, 65}}) {
    EXPECT_EQ(InvadeEnemySpwn::SetNumofEnymy(c.city), c.total) << c.city;
    EXPECT_EQ(InvadeEnemySpwn::OpeningGroup(c.city), c.opening) << c.city;
  }
}

struct MixCase {
  int city;
  std::vector<Kind> defenders;  // by defender number, from 1
};

// Each row is as long as that city's total, so for city 8 defenders 6 to 10 are the ones sent
// after the opening group. Numbers start at 1, hence the s - 1 when reading the list.
TEST(InvadeDefence, TheTypesFollowTheDefendersNumber) {
  using enum FighterKind;
  const std::vector<MixCase> cases{
      {1, {Sword, Sword, Archer, Archer, Archer}},
      {5, {Sword, Spear, Spear, Archer, Archer}},
      {8, {Sword, Spear, Spear, Archer, Archer, Spear, Sword, Archer, Spear, Sword}},
      {16, {Sword, Sword, Spear, Spear, Archer, Archer, Witch, Witch, Gaint, Gaint, Sword, Archer, Spear, Witch, Gaint}},
  };
  for (const MixCase& c : cases) {
    for (int s = 1; s <= static_cast<int>(c.defenders.size()); ++s)
      EXPECT_EQ(InvadeEnemySpwn::DefenderType(c.city, s), c.defenders[static_cast<std::size_t>(s - 1)]) << c.city << " #" << s;
  }
}

TEST_F(InvadeBattleTest, CityOnesFiveDefendersOfLevelZeroComeOutAfterOneSecond) {
  Invade(1, {{Kind::Sword, 5}});
  // City 1 has 5 defenders and an opening group of 5, so nothing is left to send later and the bar
  // stays at 0.
  EXPECT_EQ(h->world().FindObjectOfType<InvadeEnemySpwn>()->slider->value(), 0.0f);  // no trickle
  h->StepSeconds(0.9);
  EXPECT_TRUE(field().enemies.empty());
  // Brings the time to about 1.2 seconds, just past the one second the group waits.
  h->StepSeconds(0.3);
  EXPECT_EQ(Defenders(), (std::vector<Kind>{Kind::Sword, Kind::Sword, Kind::Archer, Kind::Archer, Kind::Archer}));
  const CharacterSave& sword = SaveSerial::GetCharacterData(Kind::Sword);
  EXPECT_EQ(field().enemies.front()->GetHealth()->MaxHealthAmount, static_cast<float>(sword.initHealth));
  h->StepSeconds(5);
  EXPECT_EQ(field().enemies.size(), 5u);
}

TEST_F(InvadeBattleTest, CityEightSendsFiveMoreOneEveryHalfSecondOfGameTime) {
  Invade(8, {{Kind::Sword, 5}});
  h->StepSeconds(1.2);
  ASSERT_EQ(field().enemies.size(), 5u);
  engine::ui::Slider& bar = *h->world().FindObjectOfType<InvadeEnemySpwn>()->slider;
  // Ten defenders less the opening five leave 5, and 5 * 0.5 seconds makes 2.5. The bar counts
  // this time down to 0.
  EXPECT_FLOAT_EQ(bar.maxValue(), 2.5f);
  // Longer than one interval of half a second but shorter than two, so exactly one more defender
  // is out.
  h->StepSeconds(0.55);
  EXPECT_EQ(field().enemies.size(), 6u);
  EXPECT_LT(bar.value(), 2.5f);
  h->StepSeconds(3);
  EXPECT_EQ(field().enemies.size(), 10u);
  EXPECT_NEAR(bar.value(), 0.0f, 1e-3f);
  h->StepSeconds(3);
  EXPECT_EQ(field().enemies.size(), 10u);  // the city has sent all it has
}

TEST_F(InvadeBattleTest, EachTypeBroughtDeploysFiveAtATimeAndTheOthersHaveNoButton) {
  // The two counters differ: a button shows deployed units over those brought of its kind, the
  // manager's text over the whole troop of 15.
  Invade(1, {{Kind::Sword, 10}, {Kind::Archer, 5}});
  EXPECT_FALSE(Button(Kind::Spear).gameObject().activeSelf());
  EXPECT_FALSE(Button(Kind::Gaint).gameObject().activeSelf());
  ASSERT_TRUE(Button(Kind::Sword).gameObject().activeSelf());
  EXPECT_EQ(Button(Kind::Sword).countText->text, "0/10");
  EXPECT_TRUE(Button(Kind::Sword).button->interactable);

  Deploy(Kind::Sword);
  EXPECT_EQ(field().characters.size(), 5u);
  EXPECT_EQ(Button(Kind::Sword).countText->text, "5/10");
  EXPECT_EQ(InvadeManager::Instance->countTxt->text, "5/15");
  EXPECT_FALSE(Button(Kind::Sword).button->interactable);  // the cooldown runs
  EXPECT_GT(Button(Kind::Sword).waitImage->fillAmount(), 0.9f);
  Deploy(Kind::Sword);  // during the cooldown: nothing
  EXPECT_EQ(field().characters.size(), 5u);

  h->StepSeconds(2.1);
  Deploy(Kind::Sword);
  EXPECT_EQ(Button(Kind::Sword).countText->text, "10/10");
  // Waits the cooldown out again, so the button being unusable below comes from having no
  // swordsmen left.
  h->StepSeconds(2.1);
  EXPECT_TRUE(Button(Kind::Sword).gameObject().activeSelf());  // all out: shown, not usable
  EXPECT_FALSE(Button(Kind::Sword).button->interactable);
  EXPECT_EQ(InvadeManager::Instance->countTxt->text, "10/15");
}

TEST_F(InvadeBattleTest, TheCitysWallAndArchersFollowItsNumberAndTheArchersShoot) {
  // City 12 and wave 45 are far apart, so a wall, archers or background that followed the wave
  // instead of the city would show.
  Invade(12, {{Kind::Sword, 5}}, 45);
  const auto* wall = h->world().FindObjectOfType<WallManagerInvade>();
  EXPECT_EQ(wall->level, 12);
  EXPECT_EQ(cityWall().MaxHealthAmount, static_cast<float>(wall->MaxHealth(12)));
  EXPECT_EQ(wall->MaxHealth(12), wall->initHealthAmount + 12 * wall->addHealthAmount);
  EXPECT_TRUE(cityWall().isenemyWall);
  EXPECT_FALSE(h->world().FindObjectOfType<BackGroundChange>()->isSnow);  // city 12, not the winter of wave 45

  ArcherManager* archers = h->world().FindObjectOfType<ArcherManager>();
  EXPECT_EQ(archers->level, 12);
  for (const auto& a : archers->archers) EXPECT_TRUE(a->gameObject().activeSelf());

  // The swordsmen marching on the wall are shot at from it (the defenders fall as they come out).
  Deploy(Kind::Sword);
  // Holds its own handles to the five units' health, taken before the fight, so that a unit that
  // falls can still be noticed by its handle.
  std::vector<engine::Handle<Health>> troop;
  for (const auto& unit : field().characters) troop.emplace_back(unit->GetHealth());
  auto hurt = [&] {
    // Defenders are killed at every check, which leaves the archers on the wall to do the harm. An
    // empty handle counts as hurt, since that unit is already gone.
    KillAll(field().enemies);
    for (const auto& unit : troop)
      if (!unit || unit->IsDamage()) return true;
    return false;
  };
  EXPECT_TRUE(h->StepUntil(hurt, 900));
}

// The reverse of the city 12 case: snow at wave 1, because of the city alone.
TEST_F(InvadeBattleTest, CitySevenIsWinterWhateverTheWave) {
  Invade(7, {{Kind::Sword, 5}}, 1);
  EXPECT_TRUE(h->world().FindObjectOfType<BackGroundChange>()->isSnow);
}

TEST_F(InvadeBattleTest, KillingEveryDefenderDoesNotWinButTheWallsFallMakesAColony) {
  Invade(3, {{Kind::Sword, 5}});
  CountEnds();
  const int coins = SaveSerial::Instance->GetCoin();
  // The opening group needs one second to come out; without the wait there would be no defender to
  // kill.
  h->StepSeconds(1.2);
  KillAll(field().enemies);
  h->Step(3);
  EXPECT_EQ(Ends(), 0);
  EXPECT_TRUE(battle().IsBattleRunning());
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), coins);  // killed defenders pay nothing

  // Read just before the wall falls, so the comparison covers the victory itself, which raises the
  // city's point level to 1 but pays no gems.
  const int gems = SaveSerial::Instance->GetGem();
  cityWall().Damage(1e9f);
  EXPECT_EQ(Ends(), 1);
  EXPECT_TRUE(lastWon);
  EXPECT_EQ(SaveSerial::Instance->GetPointLevel(3), 1);
  EXPECT_EQ(SaveSerial::Instance->GetGem(), gems);
  ASSERT_EQ(Logged("win_invade_battle").size(), 1u);
  // The result counts at once, but the panels are checked only after a further step.
  h->Step();
  EXPECT_TRUE(h->world().FindObject("End")->activeSelf());
  EXPECT_TRUE(h->world().FindObject("Win")->activeSelf());
  EXPECT_FALSE(h->world().FindObject("Lose")->activeSelf());

  wgtest::Tap(*h, *wgtest::ShownButton(h->world(), "World Map"));
  // Waits for the scene to change, as the map need not be active right after the tap.
  EXPECT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
}

TEST_F(InvadeBattleTest, UndeployedUnitsKeepTheBattleOpenAndTheLastOfTheTroopLoses) {
  Invade(2, {{Kind::Sword, 5}, {Kind::Archer, 5}});
  CountEnds();
  Deploy(Kind::Sword);
  // All units on the field are dead, but 5 archers are still undeployed, so the battle has to go
  // on.
  KillAll(field().characters);
  h->Step(3);
  EXPECT_EQ(Ends(), 0);

  Deploy(Kind::Archer);
  KillAll(field().characters);
  // Checked without a step: the death of the last unit ends the battle within the call.
  EXPECT_EQ(Ends(), 1);
  EXPECT_FALSE(lastWon);
  EXPECT_EQ(SaveSerial::Instance->GetPointLevel(2), 0);
  // The wall's fall would normally win, so this shows that the first result stands: no second end
  // is raised and the city gains no level.
  cityWall().Damage(1e9f);  // too late: the battle is over
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(SaveSerial::Instance->GetPointLevel(2), 0);
  h->Step();
  EXPECT_TRUE(h->world().FindObject("Lose")->activeSelf());
}

// The troop is never deployed, so the loss comes from the button alone and not from units falling.
TEST_F(InvadeBattleTest, RetreatingLosesTheBattle) {
  Invade(1, {{Kind::Sword, 5}});
  CountEnds();
  wgtest::Tap(*h, *wgtest::ShownButton(h->world(), "Retreat"));
  EXPECT_EQ(Ends(), 1);
  EXPECT_FALSE(lastWon);
  EXPECT_TRUE(h->world().FindObject("Lose")->activeSelf());
}

}  // namespace
