// The timed abilities in the wave battle, fired from the drawer's buttons: a use spends a charge,
// counts its mission and is logged; an ability does not stack, reaches the fighters that join
// while it runs, counts down on its button and stops at a battle's end and start. And the shop's
// ability cards, which buy charges for gems.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "battle/AbilityBuyButton.h"
#include "battle/AbilityButton.h"
#include "battle/AbilityManager.h"
#include "battle/BattleFixture.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/MPManager.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/SpawnManager.h"
#include "battle/UIManager.h"
#include "core/Selection.h"
#include "core/MissionCounters.h"
#include "economy/CoinManager.h"
#include "economy/NotEnough.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/Localization.h"
#include "scenes/AbilitySetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/ManaSetup.h"
#include "scenes/Scenes.h"
#include "scenes/SpawnSetup.h"
#include "support/Touch.h"

namespace {

using Type = AbilityManager::AbilityType;
using Kind = SpawnManager::CharacterType;
using Rig = Pelmar::FigureRig::PixelCharacter;

constexpr float kFrame = 1.0f / 60.0f;

/// The wave battle with its fighter registry, wallet, mana and the ability drawer.
class AbilityTest : public wgtest::BattleTest {
 protected:
  void Scene() {
    StartBattleScene([](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      GameManager* gm = scenes::BuildBattleController(w);
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
      scenes::BuildMana(w, *gm);
      engine::GameObject* canvas = engine::ui::CreateWidget(w, "Screen", nullptr);
      canvas->AddComponent<engine::ui::Canvas>();
      engine::GameObject* drawer = engine::ui::CreateWidget(w, "AbilityDrawer", canvas);
      engine::ui::RectOf(*drawer)->Place({0, 0}, {300, 250}, {892, 162});
      scenes::BuildAbilities(w, drawer);
    });
    SpawnManager::links().numOfEnemys = [] { return 1000; };  // no wave is won by kills here
  }
  void StartBattle() {
    GameManager::instance->BattleBtnClick();
    h->Step();
  }
  /// The scene with `charges` of every ability, in a running battle.
  void Battle(int charges = 1) {
    Scene();
    for (Type type : AbilityManager::kAll) SetCharges(type, charges);
    StartBattle();
  }

  static void SetCharges(Type type, int n) { SaveSerial::Instance->AddAbility(type, n - Charges(type)); }
  static int Charges(Type type) { return SaveSerial::Instance->GetAbilityAmount(type); }
  static bool Runs(Type type) { return AbilityManager::Instance->activeMap.at(type); }
  static int Uses() { return MissionCounters::GetEventCurrentVal(MissionKind::use1Ability); }

  AbilityButton& ButtonOf(Type type) {
    for (AbilityButton* b : h->world().FindObjectsOfType<AbilityButton>())
      if (b->abilityType == type) return *b;
    throw std::logic_error("no button for the ability");
  }
  /// Taps the ability's button in the drawer through the input layer.
  void Fire(Type type) {
    AbilityButton& b = ButtonOf(type);
    ASSERT_TRUE(b.gameObject().activeInHierarchy()) << "the drawer is not shown";
    wgtest::Tap(*h, *b.button);
  }
  float Fill(Type type) { return ButtonOf(type).timeImage->fillAmount(); }

  static Rig& RigOf(CustomizeCraracter* ch) { return *ch->GetPixelCharacter(); }
  static float SpeedFactor(CustomizeCraracter* ch) {
    const auto& mover = *RigOf(ch).monsterFlyingController;
    return mover.speedMax / mover.initMaxSpeed;
  }
  /// A swordsman of a side, too sturdy to fall while a test watches it.
  static CustomizeCraracter* Deploy(bool enemy) {
    CustomizeCraracter* ch = SpawnManager::Instance->Spawn(Kind::Sword, enemy, 1);
    ch->GetHealth()->MaxHealthAmount = 1e6f;
    ch->GetHealth()->IncreseHeathToMaxHealth();
    return ch;
  }
};

TEST_F(AbilityTest, ASecondTapOfARunningAbilityDoesNothingAndItEndsAfterTwentySeconds) {
  Battle(2);
  CustomizeCraracter* unit = Deploy(false);
  Fire(Type::speedUnits);
  EXPECT_FLOAT_EQ(SpeedFactor(unit), 2.0f);
  EXPECT_EQ(Charges(Type::speedUnits), 1);
  Fire(Type::speedUnits);  // still running: the button is off
  ButtonOf(Type::speedUnits).ApplyAbility();  // and a press that reaches it does nothing either
  EXPECT_EQ(Charges(Type::speedUnits), 1);
  EXPECT_EQ(RigOf(unit).activeAbility, 1);
  EXPECT_EQ(Logged("apply_ability").size(), 1u);

  h->StepSeconds(19.5);
  EXPECT_TRUE(Runs(Type::speedUnits));
  EXPECT_FLOAT_EQ(SpeedFactor(unit), 2.0f);
  h->StepSeconds(0.6);
  EXPECT_FALSE(Runs(Type::speedUnits));
  EXPECT_FLOAT_EQ(SpeedFactor(unit), 1.0f);
  EXPECT_EQ(RigOf(unit).activeAbility, 0);
  EXPECT_TRUE(ButtonOf(Type::speedUnits).button->interactable);

  Fire(Type::speedUnits);  // the button works again with the charge left
  EXPECT_TRUE(Runs(Type::speedUnits));
  EXPECT_EQ(Charges(Type::speedUnits), 0);
}

TEST_F(AbilityTest, HealWithThreeChargesFiresThreeTimesInARow) {
  Battle();
  SetCharges(Type::heal, 3);
  CustomizeCraracter* unit = Deploy(false);
  Health& health = *unit->GetHealth();
  for (int use = 1; use <= 3; ++use) {
    health.Damage(10);
    ASSERT_LT(health.GetHealthAmount(), health.MaxHealthAmount);
    Fire(Type::heal);
    EXPECT_FLOAT_EQ(health.GetHealthAmount(), health.MaxHealthAmount) << "use " << use;
    EXPECT_EQ(Charges(Type::heal), 3 - use);
    EXPECT_FALSE(Runs(Type::heal));
    EXPECT_TRUE(ButtonOf(Type::heal).button->interactable);
  }
  EXPECT_TRUE(unit->gameObject().Find("HealParticle"));
  health.Damage(10);
  Fire(Type::heal);  // no charge left: nothing happens
  EXPECT_LT(health.GetHealthAmount(), health.MaxHealthAmount);
  EXPECT_EQ(Charges(Type::heal), 0);
  EXPECT_EQ(Logged("apply_ability").size(), 3u);
  EXPECT_EQ(Uses(), 3);
}

// A fighter that joins its side five seconds into an ability fights under it and is back to
// normal when the ability ends; the other side is never touched.
struct JoinCase {
  Type type;
  bool enemy;         // the side the ability acts on
  bool speed;         // a speed ability (else a damage one)
  float factor;       // while it runs
};

std::ostream& operator<<(std::ostream& os, const JoinCase& c) { return os << AbilityManager::Name(c.type); }

class AbilityJoinTest : public AbilityTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(AbilityJoinTest, AFighterDeployedDuringTheEffectGetsItUntilItEnds) {
  const JoinCase c = GetParam();
  Battle();
  Fire(c.type);
  h->StepSeconds(5);
  CustomizeCraracter* joined = Deploy(c.enemy);
  CustomizeCraracter* other = Deploy(!c.enemy);
  auto factor = [&c](CustomizeCraracter* ch) {
    return c.speed ? SpeedFactor(ch) : static_cast<float>(RigOf(ch).GetDamage()) / static_cast<float>(RigOf(ch).damage);
  };
  EXPECT_FLOAT_EQ(factor(joined), c.factor);
  EXPECT_FLOAT_EQ(factor(other), 1.0f);
  h->StepSeconds(15.2);
  EXPECT_FALSE(Runs(c.type));
  EXPECT_FLOAT_EQ(factor(joined), 1.0f);
  EXPECT_EQ(RigOf(joined).activeAbility, 0);
}

INSTANTIATE_TEST_SUITE_P(Abilities, AbilityJoinTest,
                         ::testing::Values(JoinCase{Type::speedUnits, false, true, 2.0f},
                                           JoinCase{Type::decreseZombie, true, true, 0.5f},
                                           JoinCase{Type::damageIncrease, false, false, 2.0f},
                                           JoinCase{Type::zombieDamageDecrease, true, false, 0.5f}));

TEST_F(AbilityTest, FasterManaDoublesTheFillForItsTime) {
  Battle();
  MPManager& mana = *MPManager::instance;
  Fire(Type::speedMP);
  EXPECT_EQ(mana.mpAbility, 2);
  h->StepSeconds(20.1);
  EXPECT_EQ(mana.mpAbility, 1);
}

TEST_F(AbilityTest, AUseSpendsACountsItsMissionIsLoggedAndPlaysItsSound) {
  Battle();
  Fire(Type::speedMP);
  EXPECT_EQ(Charges(Type::speedMP), 0);
  EXPECT_EQ(ButtonOf(Type::speedMP).amountTxt->text, "0");
  EXPECT_EQ(Uses(), 1);
  ASSERT_EQ(Logged("apply_ability").size(), 1u);
  EXPECT_EQ(Logged("apply_ability")[0].parameter, "ability");
  EXPECT_EQ(std::get<std::string>(Logged("apply_ability")[0].value), "speedMP");
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "ability"}));

  output.ClearPlays();
  Fire(Type::damageIncrease);
  h->StepSeconds(20.1);
  Fire(Type::damageIncrease);  // its only charge is spent: no use
  EXPECT_EQ(Uses(), 2);
  EXPECT_EQ(Logged("apply_ability").size(), 2u);
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "ability", "click"}));
}

TEST_F(AbilityTest, TheButtonCountsDownInGameTimeAndHoldsWhilePaused) {
  Battle();
  Fire(Type::decreseZombie);
  EXPECT_FALSE(ButtonOf(Type::decreseZombie).button->interactable);
  h->StepSeconds(5);
  EXPECT_NEAR(Fill(Type::decreseZombie), 0.75f, 2 * kFrame / 20.0f);
  GameManager::instance->PauseGame();
  const float paused = Fill(Type::decreseZombie);
  h->StepSeconds(3);
  EXPECT_FLOAT_EQ(Fill(Type::decreseZombie), paused);
  GameManager::instance->ResumeGame();
  engine::Time::SetTimeScale(2.0f);  // double speed: twice the countdown a second
  h->StepSeconds(5);
  EXPECT_NEAR(Fill(Type::decreseZombie), 0.25f, 3 * kFrame / 20.0f);
  h->StepSeconds(2.6);
  EXPECT_FLOAT_EQ(Fill(Type::decreseZombie), 0.0f);
  EXPECT_TRUE(ButtonOf(Type::decreseZombie).button->interactable);
}

TEST_F(AbilityTest, ABattleEndStopsEveryTimerAndTheNextBattleStartsClean) {
  Battle(2);
  Fire(Type::decreseZombie);
  Fire(Type::speedUnits);
  h->StepSeconds(10);
  GameManager::instance->WinBattle();
  h->Step();
  for (Type type : {Type::decreseZombie, Type::speedUnits}) {
    EXPECT_FALSE(Runs(type));
    EXPECT_FLOAT_EQ(Fill(type), 0.0f);
    EXPECT_TRUE(ButtonOf(type).button->interactable);
    EXPECT_EQ(Charges(type), 1);  // the spent charge is not given back
  }

  // The next battle: the old timer, stopped, does not end the new use at its own time.
  GameManager::instance->Menuset();
  GameManager::instance->EnableButton();
  StartBattle();
  CustomizeCraracter* monster = Deploy(true);
  Fire(Type::decreseZombie);
  h->StepSeconds(15);
  EXPECT_TRUE(Runs(Type::decreseZombie));
  EXPECT_FLOAT_EQ(SpeedFactor(monster), 0.5f);
  EXPECT_EQ(RigOf(monster).activeAbility, 1);
}

TEST_F(AbilityTest, ABattleStartStopsWhatRanBeforeIt) {
  Battle(2);
  Fire(Type::speedUnits);
  h->StepSeconds(10);
  // A battle starting (as a networked one does on its own) while an ability runs.
  GameManager::instance->BattleStart.Raise(GameManager::instance);
  EXPECT_FALSE(Runs(Type::speedUnits));
  EXPECT_TRUE(ButtonOf(Type::speedUnits).button->interactable);
  EXPECT_FLOAT_EQ(Fill(Type::speedUnits), 0.0f);
  CustomizeCraracter* unit = Deploy(false);
  EXPECT_FLOAT_EQ(SpeedFactor(unit), 1.0f);
  Fire(Type::speedUnits);  // the new use runs its full time
  h->StepSeconds(15);
  EXPECT_TRUE(Runs(Type::speedUnits));
  EXPECT_FLOAT_EQ(SpeedFactor(unit), 2.0f);
}

TEST_F(AbilityTest, ASwitchedOffManagerSaysSoAndKeepsTheCharge) {
  Battle();
  AbilityManager::Instance->gameObject().SetActive(false);
  engine::LogCapture::Clear();
  ButtonOf(Type::speedUnits).ApplyAbility();
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "cannot run speedUnits"));
  EXPECT_FALSE(Runs(Type::speedUnits));
  EXPECT_EQ(Charges(Type::speedUnits), 1);
  EXPECT_EQ(Uses(), 0);
}

TEST_F(AbilityTest, TheTablesAnswerForEveryAbility) {
  Scene();
  const AbilityManager& abilities = *AbilityManager::Instance;
  for (Type type : AbilityManager::kAll) {
    EXPECT_EQ(abilities.GetAbilityPrice(type), 10);
    EXPECT_FLOAT_EQ(abilities.getAbilityTime(type), type == Type::heal ? 0.0f : 20.0f);
    EXPECT_EQ(abilities.GetAbilityImage(type), "icon/ability" + std::to_string(static_cast<int>(type)));
  }
  EXPECT_EQ(abilities.GetAbilityPrice(static_cast<Type>(9)), 1000);
  EXPECT_FLOAT_EQ(abilities.getAbilityTime(static_cast<Type>(9)), 0.0f);
  EXPECT_EQ(abilities.GetAbilityImage(static_cast<Type>(9)), "");
}

/// The start scene as the game builds it: the shop's ability cards and the battle's drawer.
class AbilitySceneTest : public wgtest::BattleTest {
 protected:
  ~AbilitySceneTest() override {
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
  }
  void StartGame() {
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
    output.ClearPlays();
  }
  AbilityBuyButton& CardOf(Type type) {
    for (AbilityBuyButton* b : h->world().FindObjectsOfType<AbilityBuyButton>())
      if (b->itemtype == type) return *b;
    throw std::logic_error("no card for the ability");
  }
  static int Gems() { return SaveSerial::Instance->GetGem(); }
};

// Buying with just enough gems and with one gem too few.
struct BuyCase {
  int gems;
  bool bought;
};

std::ostream& operator<<(std::ostream& os, const BuyCase& c) { return os << c.gems << " gems"; }

class AbilityBuyTest : public AbilitySceneTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(AbilityBuyTest, ACardBuysOneChargeForTenGems) {
  const BuyCase c = GetParam();
  StartGame();
  SaveSerial::Instance->AddGem(c.gems - Gems());
  UIManager::Instance->ActivePanel(Selection::Types::ability);
  h->Step();
  AbilityBuyButton& card = CardOf(Type::decreseZombie);
  ASSERT_TRUE(card.gameObject().activeInHierarchy());
  EXPECT_EQ(card.priceText->text, "10");
  EXPECT_EQ(card.amountText->text, "1");

  wgtest::Tap(*h, *card.button);
  EXPECT_EQ(SaveSerial::Instance->GetAbilityAmount(Type::decreseZombie), c.bought ? 2 : 1);
  EXPECT_EQ(card.amountText->text, c.bought ? "2" : "1");
  EXPECT_EQ(Gems(), c.bought ? c.gems - 10 : c.gems);
  EXPECT_EQ(Logged("buy_ability").size(), c.bought ? 1u : 0u);
  if (c.bought) EXPECT_EQ(std::get<std::string>(Logged("buy_ability")[0].value), "decreseZombie");
  const std::vector<std::string> sounds = c.bought ? std::vector<std::string>{"click", "upgrade"} : std::vector<std::string>{"click"};
  EXPECT_EQ(Played(), sounds);
  EXPECT_EQ(NotEnough::Instance->gameObject().activeInHierarchy() && NotEnough::Instance->panel->activeSelf(), !c.bought);
}

INSTANTIATE_TEST_SUITE_P(Gems, AbilityBuyTest, ::testing::Values(BuyCase{10, true}, BuyCase{9, false}));

TEST_F(AbilitySceneTest, TheDrawerShowsTheCountsAndFiresDuringABattle) {
  StartGame();
  SaveSerial::Instance->AddAbility(Type::heal, 2);
  wgtest::Tap(*h, *wgtest::ShownButton(h->world(), "Battle"));
  h->StepSeconds(0.5);  // the battle controls slide in
  wgtest::Tap(*h, *wgtest::ShownButton(h->world(), "Abilities"));
  h->StepSeconds(0.5);  // the drawer slides open
  engine::ui::Button* heal = nullptr;
  for (AbilityButton* b : h->world().FindObjectsOfType<AbilityButton>()) {
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    EXPECT_EQ(b->amountTxt->text, b->abilityType == Type::heal ? "3" : "1");
    if (b->abilityType == Type::heal) heal = b->button.get();
  }
  ASSERT_NE(heal, nullptr);
  wgtest::Tap(*h, *heal);
  EXPECT_EQ(SaveSerial::Instance->GetAbilityAmount(Type::heal), 2);
  EXPECT_EQ(Logged("apply_ability").size(), 1u);
}

}  // namespace
