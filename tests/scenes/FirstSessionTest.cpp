// A new player's first session, played only through the visible controls, as a player would:
// the guide from the first launch through a won battle, the upgrades and the skills to the
// world map and city 1, the troop and the invade battle, then back on the map the new colony,
// which fills the wallet at the bank's next tick. Deterministic: a fixed seed and game time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StartSceneFixture.h"
#include "battle/CharacterSpwnBtn.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "core/SaveSerial.h"
#include "economy/PointManager.h"
#include "economy/SkillManager.h"
#include "economy/TroopAddButton.h"
#include "economy/TroopManager.h"
#include "economy/Tutorial.h"
#include "economy/TutorialMap.h"
#include "economy/UpdateButton.h"
#include "economy/UpdateCharacterButton.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace {

using namespace engine;
using namespace engine::ui;
using State = Tutorial::State;

class FirstSessionTest : public wgtest::StartSceneTest {
 protected:
  ~FirstSessionTest() override {
    h.reset();
    Time::SetTimeScale(1.0f);
  }

  Button* Visible(const std::string& caption) { return wgtest::ShownButton(h->world(), caption); }
  void TapWhenReady(const std::string& caption) {
    if (Button* b = Visible(caption); b && b->interactable) wgtest::Tap(*h, *b);
  }
  bool Shown(const char* name) {
    GameObject* o = h->world().FindObject(name);
    return o && o->activeInHierarchy();
  }
  template <class T, class Pick>
  T* Find(Pick pick) {
    for (T* c : h->world().FindObjectsOfType<T>())
      if (pick(*c)) return c;
    return nullptr;
  }

  /// The shown guide's button of the scene, or null.
  Button* GuideButton() {
    TutorialGuide* guide = h->world().FindObjectOfType<TutorialGuide>();
    Button* b = guide ? guide->button.get() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
  }
  /// Follows the guide's step over `control`: the guide's button covers it and is what a finger
  /// there touches first; the tap goes to the guide's button.
  void Follow(const char* step, Button* control) {
    SCOPED_TRACE(step);
    ASSERT_NE(control, nullptr) << "the control of the step";
    ASSERT_TRUE(h->StepUntil([&] { return GuideButton() != nullptr; }, 60 * 30)) << "the guide shows";
    Button* guide = GuideButton();
    Rect over = RectOf(guide->gameObject())->rect(), under = RectOf(control->gameObject())->rect();
    EXPECT_TRUE(over.Contains({under.x + 1, under.y + 1}) &&
                over.Contains({under.x + under.width - 1, under.y + under.height - 1}))
        << "the guide's button covers the control";
    Vec2 middle{under.x + under.width / 2, under.y + under.height / 2};
    std::vector<Graphic*> hits = UISystem::RaycastAll(middle);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(&hits.front()->gameObject(), &guide->gameObject()) << "a finger on the control meets the guide first";
    wgtest::Tap(*h, *guide);
  }

  std::vector<bool> ends;  // the battle ends seen, true for a win
};

TEST_F(FirstSessionTest, TheGuideLeadsANewPlayerFromTheFirstBattleToAColonyThatPaysIntoTheWallet) {
  platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  h = std::make_unique<wgtest::Harness>(1.0f / 60.0f, 7);
  scenes::RegisterAll(h->world());
  h->world().scenes().LoadSceneNow(scenes::kStart);
  h->Step(3);
  SaveSerial& store = *SaveSerial::Instance;
  GameManager::instance->BattleEnd.Subscribe([this](Object*, bool won) { ends.push_back(won); });

  // The first launch offers the guide.
  ASSERT_EQ(GuideButton(), nullptr);
  TapCaption("Start");

  // The first battle: start, a swordsman at 50 mana, the mana level-up at 40.
  Follow("battle", Visible("Battle"));
  ASSERT_TRUE(GameManager::instance->GetIsStart());
  Follow("spawn", Find<CharacterSpwnBtn>([](CharacterSpwnBtn& b) {
           return b.characterType == CharacterSpwnBtn::CharacterType::Sword;
         })->button.get());
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the tap lets the battle go on";
  Follow("mp", MPManager::instance->MPBtn.get());
  EXPECT_EQ(MPManager::instance->level, 2) << "the guided level-up was paid";
  EXPECT_EQ(GuideButton(), nullptr) << "the guide keeps out of the rest of the battle";

  // The player wins the first wave with more deploys.
  for (double t = 0; t < 240 && ends.empty(); t += 0.5) {
    TapWhenReady("Sword");
    TapWhenReady("Archer");
    h->StepSeconds(0.5);
  }
  ASSERT_EQ(ends, std::vector<bool>{true}) << "the first wave is won";
  h->StepSeconds(0.5);
  TapCaption("Menu");
  h->StepSeconds(1);  // the menu slides back in

  // Back in the menu: the wall, a unit, a skill, then the map.
  const int coins = store.GetCoin(), wall = store.GetWallLevel();
  Follow("upgradewall", Find<UpdateButton>([](UpdateButton& b) { return b.type == UpgradeKind::wall; })->btn.get());
  EXPECT_EQ(store.GetWallLevel(), wall + 1);
  EXPECT_LT(store.GetCoin(), coins);
  const int sword = store.GetCharacterLevel(FighterKind::Sword);
  Follow("upgradetroop", Visible("Units"));
  EXPECT_TRUE(Shown("Unit Upgrades"));
  UpdateCharacterButton* card = Find<UpdateCharacterButton>([](UpdateCharacterButton& c) {
    return c.characterType == FighterKind::Sword;
  });
  ASSERT_NE(card, nullptr);
  Follow("upgradetroop2", card->updateObject->GetComponentInChildren<Button>());
  EXPECT_EQ(store.GetCharacterLevel(FighterKind::Sword), sword + 1);
  Follow("closeupgrade", Visible("Back"));
  EXPECT_FALSE(Shown("Unit Upgrades"));
  Follow("upgradeSkill", Visible("Skills"));
  const int points = store.GetXp();
  Follow("upgradeSkill2", SkillManager::Instance->upgradeBtn.get());
  EXPECT_EQ(store.GetXp(), points - 1) << "the skill point was spent";
  Follow("closeSkill", Visible("Back"));
  EXPECT_EQ(prefs->GetInt(Tutorial::kPrefKey), 10);
  Follow("map", Visible("World Map"));
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
  h->Step(3);

  // The map: city 1, a pack of swordsmen, invade.
  PointManager* point = Find<PointManager>([](PointManager& p) { return p.level == 1; });
  ASSERT_NE(point, nullptr);
  Follow("citySelect", point->GetComponent<Button>());
  EXPECT_TRUE(Shown("Troop Panel"));
  TroopAddButton* swords = Find<TroopAddButton>([](TroopAddButton& b) { return b.characterType == FighterKind::Sword; });
  ASSERT_NE(swords, nullptr);
  Follow("troopAdd", swords->addButton.get());
  EXPECT_EQ(TroopManager::Instance->currentTroop, 5);
  wgtest::Tap(*h, *swords->addButton);  // a second pack fills the new player's capacity
  EXPECT_EQ(TroopManager::Instance->currentTroop, 10);
  const int beforeInvade = store.GetCoin();
  Follow("StartInvade", Visible("Invade"));
  EXPECT_LT(store.GetCoin(), beforeInvade) << "the troop was paid";
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kInvade; }));
  h->Step(3);

  // The invade battle: the troop goes in pack by pack until the city's wall falls.
  ends.clear();
  GameManager::instance->BattleEnd.Subscribe([this](Object*, bool won) { ends.push_back(won); });
  for (double t = 0; t < 300 && ends.empty(); t += 0.5) {
    TapWhenReady("Sword");
    h->StepSeconds(0.5);
  }
  ASSERT_EQ(ends, std::vector<bool>{true}) << "the city's wall falls";
  EXPECT_EQ(store.GetPointLevel(1), 1) << "city 1 is a colony";
  h->StepSeconds(0.5);
  TapCaption("World Map");
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
  h->Step(3);

  // Back on the map: the colony's house, and the guide's last step on it.
  point = Find<PointManager>([](PointManager& p) { return p.level == 1; });
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->currentState, PointManager::State::Finish);
  EXPECT_TRUE(point->house->gameObject().activeInHierarchy()) << "the colony's house";
  ASSERT_NE(h->world().FindObjectOfType<TutorialMap>(), nullptr);
  EXPECT_EQ(h->world().FindObjectOfType<TutorialMap>()->curState, State::CityUpgrade);
  Follow("CityUpgrade", point->GetComponent<Button>());
  EXPECT_TRUE(Shown("Colony Panel"));
  EXPECT_EQ(prefs->GetInt(Tutorial::kPrefKey), Tutorial::kDone);
  h->Step();
  EXPECT_EQ(GuideButton(), nullptr) << "the guide is over";

  // The bank's next tick pays the colony's yield into the wallet.
  const int before = store.GetCoin();
  h->StepSeconds(61);
  EXPECT_EQ(store.GetCoin(), before + 2) << "a colony of level 1 yields 1 coin a minute, doubled";
}

}  // namespace
