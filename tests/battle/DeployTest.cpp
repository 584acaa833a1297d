// Deploy buttons in the wave battle of the start scene: paying mana for a unit, the cooldown
// with its skill, the price label and a kind that is not available.
#include <gtest/gtest.h>

#include <vector>

#include "battle/CharacterSpwnBtn.h"
#include "battle/MPManager.h"
#include "battle/SpawnFixture.h"
#include "economy/SkillBtn.h"
#include "engine/UI.h"
#include "scenes/DeploySetup.h"
#include "scenes/ManaSetup.h"

namespace {

class DeployTest : public wgtest::SpawnTest {
 protected:
  /// The running wave battle with its mana and deploy buttons; the mana stops filling so each
  /// test sets it. `coolDownSkill` is the lowest stored level of the `UnitCoolDown` skill.
  CharacterSpwnBtn& Battle(int coolDownSkill = 0) {
    h.reset();
    StartBattleScene([this](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      GameManager* gm = scenes::BuildBattleController(w);
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
      scenes::BuildMana(w, *gm);
      buttons = scenes::BuildDeployButtons(w, *gm);
    });
    using Skill = SkillKind;
    while (SaveSerial::Instance->GetSkillLevel(Skill::UnitCoolDown) < coolDownSkill)
      SaveSerial::Instance->AddSkillLevel(Skill::UnitCoolDown);
    GameManager::instance->BattleBtnClick();
    h->Step();
    MPManager::instance->isStart = false;
    return *buttons.front();  // the sword
  }
  static void SetMana(float mp) { MPManager::instance->currentMP = mp; }
  static float Mana() { return MPManager::instance->currentMP; }
  static int Units() { return static_cast<int>(Registry().characters.size()); }
  /// A touch on the button: it reacts only while pressable.
  static void Touch(CharacterSpwnBtn& b) {
    if (b.button->interactable) b.button->onClick.Invoke();
  }

  std::vector<CharacterSpwnBtn*> buttons;  // the row, in order
};

TEST_F(DeployTest, RowHasOneShownButtonPerKindWithItsPrice) {
  Battle();
  ASSERT_EQ(buttons.size(), 5u);
  for (CharacterSpwnBtn* b : buttons) {
    EXPECT_TRUE(b->isUnlock);
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    EXPECT_EQ(b->costText->text, std::to_string(b->Price) + " MP");
  }
}

// A touch pays the price and deploys one unit exactly when the mana covers it.
struct PayCase {
  float mana;
  int units;
  float left;
};

class DeployPayTest : public DeployTest, public testing::WithParamInterface<PayCase> {};

TEST_P(DeployPayTest, PaysAndDeploysOnlyWhenTheManaCovers) {
  CharacterSpwnBtn& sword = Battle();
  const PayCase c = GetParam();
  SetMana(c.mana);
  h->Step();  // the button follows the mana
  Touch(sword);
  sword.BtnClick();  // even a direct call does not deploy without the mana
  EXPECT_EQ(Units(), c.units);
  EXPECT_FLOAT_EQ(Mana(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Mana, DeployPayTest,
                         testing::Values(PayCase{49, 0, 49}, PayCase{50, 1, 0}, PayCase{100, 2, 0}));

TEST_F(DeployTest, CooldownBlocksTouchesUntilItRunsOut) {
  CharacterSpwnBtn& sword = Battle();
  SetMana(1000);
  h->Step();
  Touch(sword);
  ASSERT_EQ(Units(), 1);
  EXPECT_FALSE(sword.button->interactable);
  EXPECT_GT(sword.waitImage->fillAmount(), 0.9f);
  Touch(sword);
  EXPECT_EQ(Units(), 1);
  h->StepSeconds(sword.waitTimeInit * 0.5);
  Touch(sword);
  EXPECT_EQ(Units(), 1);
  EXPECT_NEAR(sword.waitImage->fillAmount(), 0.5f, 0.1f);
  h->StepSeconds(sword.waitTimeInit * 0.5 + 0.1);
  EXPECT_FLOAT_EQ(sword.waitImage->fillAmount(), 0.0f);
  Touch(sword);
  EXPECT_EQ(Units(), 2);
}

// The cooldown skill takes 4 thousandths per level off the base cooldown.
TEST_F(DeployTest, CooldownSkillShortensTheWait) {
  for (int skill : {0, 10, 25}) {  // the store keeps its levels between scenes: ascending
    CharacterSpwnBtn& sword = Battle(skill);
    SetMana(1000);
    sword.BtnClick();
    EXPECT_FLOAT_EQ(sword.waitTimeWithSkill, sword.waitTimeInit * (1.0f - 0.004f * static_cast<float>(skill)))
        << "skill " << skill;
  }
}

TEST_F(DeployTest, KindNotAvailableDeploysNothing) {
  CharacterSpwnBtn& sword = Battle();
  SetMana(1000);
  sword.isUnlock = false;
  sword.BtnClick();
  EXPECT_EQ(Units(), 0);
  EXPECT_FLOAT_EQ(Mana(), 1000);
}

TEST_F(DeployTest, ButtonsShowOnlyDuringTheBattle) {
  CharacterSpwnBtn& sword = Battle();
  EXPECT_TRUE(sword.gameObject().activeInHierarchy());
  GameManager::instance->LoseBattle();
  h->Step();
  EXPECT_FALSE(sword.gameObject().activeInHierarchy());
}

}  // namespace
