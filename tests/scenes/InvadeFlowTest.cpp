// The road of a conquest through the visible controls: from the menu to the map, the troop panel
// of city 1, the invade battle with the troop's buttons, and back to the map with the colony.
#include <gtest/gtest.h>

#include <string>

#include "art/Art.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "economy/InvadeSpwnBtn.h"
#include "economy/PointManager.h"
#include "economy/TroopAddButton.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace {

using engine::ui::Button;

// Each test builds the harness h itself, after the constructor has prepared the art and the
// language its scenes need.
class InvadeFlowTest : public wgtest::ProgressTest {
 protected:
  InvadeFlowTest() {
    art::GenerateAll();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  }
  // The world goes first, while the loaded texts are still current; then the empty localization
  // keeps this language out of later tests.
  ~InvadeFlowTest() override {
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
  }

  // A failed ASSERT here leaves this helper but not the test that called it, so the steps after it
  // still run.
  void TapCaption(const std::string& caption) {
    Button* b = wgtest::ShownButton(h->world(), caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    wgtest::Tap(*h, *b);
  }
  bool Reach(int scene) {
    return h->StepUntil([&] { return h->world().scenes().activeIndex() == scene; });
  }
  // Looks the city up anew on each call. The reference belongs to the current map scene, so it
  // must be taken again after a scene change, as the test does after the battle.
  PointManager& City(int p) const {
    for (PointManager* point : h->world().FindObjectsOfType<PointManager>())
      if (point->level == p) return *point;
    throw std::out_of_range("no point");
  }
  // Finds hidden buttons as well: the test asks for the Archer button just to see that it is
  // inactive.
  InvadeSpwnBtn& Deploy(FighterKind kind) const {
    for (InvadeSpwnBtn* b : h->world().FindObjectsOfType<InvadeSpwnBtn>())
      if (b->characterType == kind) return *b;
    throw std::out_of_range("no deploy button");
  }
};

TEST_F(InvadeFlowTest, APlayerTakesCityOneWithAPackOfSwordsmen) {
  h = std::make_unique<wgtest::Harness>();
  scenes::RegisterAll(h->world());
  h->world().scenes().LoadSceneNow(scenes::kStart);
  h->Step(3);
  const int coins = SaveSerial::Instance->GetCoin();
  TapCaption("World Map");
  ASSERT_TRUE(Reach(scenes::kWorldMap));
  h->Step(3);

  wgtest::Tap(*h, *City(1).gameObject().GetComponent<Button>());
  for (TroopAddButton* add : h->world().FindObjectsOfType<TroopAddButton>())
    if (add->characterType == FighterKind::Sword) wgtest::Tap(*h, *add->addButton);
  TapCaption("Invade");
  ASSERT_TRUE(Reach(scenes::kInvade));
  h->Step(3);
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), coins - 5);  // five swordsmen at 1 coin each

  ASSERT_TRUE(Deploy(FighterKind::Sword).gameObject().activeInHierarchy());
  // The text counts deployed against brought: one pack of 5 gives "0/5", and a single tap sends
  // the whole pack, giving "5/5".
  EXPECT_EQ(Deploy(FighterKind::Sword).countText->text, "0/5");
  EXPECT_FALSE(Deploy(FighterKind::Archer).gameObject().activeInHierarchy());
  TapCaption("Sword");
  EXPECT_EQ(SpawnManager::Instance->characters.size(), 5u);
  EXPECT_EQ(Deploy(FighterKind::Sword).countText->text, "5/5");

  // Damage far above the wall's health ends the battle at once, so the test need not wait for the
  // fight.
  SpawnManager::Instance->wall->Damage(1e9f);  // the swordsmen bring the city's wall down
  h->Step();
  ASSERT_NE(wgtest::ShownButton(h->world(), "World Map"), nullptr);
  TapCaption("World Map");
  ASSERT_TRUE(Reach(scenes::kWorldMap));
  h->Step(3);
  EXPECT_EQ(City(1).currentState, PointManager::State::Finish);
  EXPECT_TRUE(City(1).house->gameObject().activeSelf());
}

}  // namespace
