// The start scene as a player meets it: the menu opens the settings and the shop, the switches
// and the language stay as they were left after a restart, and the world map loads behind the
// loading screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "art/Art.h"
#include "core/AudioManager.h"
#include "core/LanguageManager.h"
#include "core/LoadingScreen.h"
#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "core/ProgressFixture.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"
#include "scenes/SpawnSetup.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/Archer.h"
#include "economy/UpdateButton.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Fixture in which a test can play several runs of the game over one stored progress. A restart is
// prefs->Flush(), OpenPrefs(), then StartGame(), in that order, so that the new run can only know
// what reached the store.
class StartSceneTest : public wgtest::ProgressTest {
 protected:
  StartSceneTest() { art::GenerateAll(); }
  // The current localization outlives the test, so an empty one is put back for whichever test
  // runs next.
  ~StartSceneTest() override { platform::Localization::SetCurrent(platform::Localization()); }

  /// Starts the game as the app does: locales loaded, the scenes registered, scene 0 built.
  void StartGame() {
    // The old world has to go before the new one is made: the assignment below alone would build
    // the second harness while the first still lives, and both would share statics such as
    // AudioManager::instance.
    h.reset();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
  }

  /// The visible button whose caption reads `caption` now.
  Button* ButtonCaptioned(const std::string& caption) { return wgtest::ShownButton(h->world(), caption); }

  /// Taps the middle of a widget through the input layer.
  void Tap(Component* widget) {
    ASSERT_NE(widget, nullptr);
    Rect r = RectOf(widget->gameObject())->rect();
    // The centre, so a widget at x 100 with width 40 is touched at x 120.
    Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    // Press and release use the same finger id and the same point, with a frame stepped after
    // each, so the interface sees them as two separate events.
    Input::FeedTouch({0, TouchPhase::Began, p});
    h->Step();
    Input::FeedTouch({0, TouchPhase::Ended, p});
    h->Step();
  }
  /// The fighters on the field (the wall's archers are none of them).
  std::size_t Fighters() {
    std::size_t n = 0;
    // Counts the characters whose archer handle is empty, on both sides of the battle.
    for (const CustomizeCraracter* c : h->world().FindObjectsOfType<CustomizeCraracter>()) n += c->archer ? 0 : 1;
    return n;
  }
  void TapCaption(const std::string& caption) {
    // The lookup goes by the text shown now, so after a change of language a test must ask for the
    // translated caption. A failed ASSERT here leaves only this helper, and the calling test runs
    // on.
    Button* b = ButtonCaptioned(caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    Tap(b);
  }
  GameObject* Panel(const char* name) { return h->world().FindObject(name); }
};

TEST_F(StartSceneTest, SwitchesAndLanguageAreAsTheyWereLeftAfterARestart) {
  StartGame();
  TapCaption("Settings");
  ASSERT_TRUE(Panel("Settings")->activeSelf());
  ASSERT_TRUE(AudioManager::instance->isMusic());
  ASSERT_TRUE(AudioManager::instance->isSound());

  // The two switches are the buttons of the settings window that carry no caption.
  std::vector<Button*> switches;
  for (Button* b : Panel("Settings")->GetComponentsInChildren<Button>())
    if (b->gameObject().GetComponentsInChildren<Text>().empty()) switches.push_back(b);
  ASSERT_EQ(switches.size(), 2u);
  // Both switches are tapped, so the test need not know which one is the music and which one the
  // sound.
  Tap(switches[0]);
  Tap(switches[1]);
  EXPECT_FALSE(AudioManager::instance->isMusic());
  EXPECT_FALSE(AudioManager::instance->isSound());
  EXPECT_EQ(switches[0]->GetComponent<Image>()->sprite, art::kToggleOff) << "the switch shows its state";

  Dropdown* language = Panel("Settings")->GetComponentInChildren<Dropdown>();
  ASSERT_NE(language, nullptr);
  // The index is searched by name, so the order of the languages may change; -1 remains if French
  // is not offered, and the assertion below stops the test before SetValue gets it.
  int french = -1;
  for (std::size_t i = 0; i < language->options.size(); ++i)
    if (language->options[i] == "Français") french = static_cast<int>(i);
  ASSERT_GE(french, 0);
  language->SetValue(french);
  // One frame passes before the captions are read again.
  h->Step();
  EXPECT_EQ(prefs->GetString("localize"), "Français");
  EXPECT_NE(ButtonCaptioned("Retour"), nullptr) << "the open window speaks French at once";

  // From here on the settings can come only from the store: it is written out, opened afresh and
  // read by a newly built world.
  prefs->Flush();
  OpenPrefs();
  StartGame();
  EXPECT_FALSE(AudioManager::instance->isMusic());
  EXPECT_FALSE(AudioManager::instance->isSound());
  // The key is the English caption; the first check asks the manager for the translation, the
  // second looks for it on the menu's button.
  EXPECT_EQ(LanguageManager::Instance->getText("Settings"), "Paramètres");
  EXPECT_NE(ButtonCaptioned("Paramètres"), nullptr);
}

TEST_F(StartSceneTest, TheShopOpensOnItsFirstTabAndSwitchesTabs) {
  StartGame();
  TapCaption("Shop");
  GameObject* shop = Panel("Shop");
  ASSERT_TRUE(shop->activeSelf());
  Selection* tabs = shop->GetComponentInChildren<Selection>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->selectionBtns.size(), 5u);
  // Compares the objects behind the two handles, so the selected tab must be that very button and
  // not one that looks like it.
  EXPECT_EQ(tabs->selectionBtn.get(), tabs->selectionBtns[0].get());
  EXPECT_TRUE(tabs->selectionBtns[0]->panel->activeSelf());

  // Coins is the last of the five tabs, index 4. Choosing it must also put away the panel and the
  // glow of tab 0, which was open until now.
  TapCaption("Coins");
  EXPECT_EQ(tabs->selectionBtn.get(), tabs->selectionBtns[4].get());
  EXPECT_TRUE(tabs->selectionBtns[4]->panel->activeSelf());
  EXPECT_FALSE(tabs->selectionBtns[0]->panel->activeSelf());
  EXPECT_FALSE(tabs->selectionBtns[0]->glow->activeSelf());

  TapCaption("Back");
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(StartSceneTest, TheWorldMapLoadsBehindTheLoadingScreenAndLeadsBack) {
  StartGame();
  TapCaption("World Map");
  ASSERT_NE(LoadingScreen::Instance, nullptr);
  // Noted inside the wait below, since the loading screen shows only while the map loads and a
  // check after the wait would come too late.
  bool sawPercent = false;
  ASSERT_TRUE(h->StepUntil([&] {
    if (LoadingScreen::Instance && LoadingScreen::Instance->loadingScreen &&
        LoadingScreen::Instance->loadingScreen->activeSelf())
      sawPercent = true;
    return h->world().scenes().activeIndex() == scenes::kWorldMap;
  }));
  EXPECT_TRUE(sawPercent);
  h->Step(2);
  ASSERT_NE(AudioManager::instance, nullptr) << "the long-lived managers stay";

  TapCaption("Back");
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kStart; }));
  h->Step(2);
  // Going back builds the start scene again next to managers that outlived the change of scene.
  // Counting them is what reveals a duplicate; the instance pointer would look right either way.
  EXPECT_EQ(h->world().FindObjectsOfType<AudioManager>().size(), 1u) << "no second copy after coming back";
  EXPECT_EQ(h->world().FindObjectsOfType<LanguageManager>().size(), 1u);
}

TEST_F(StartSceneTest, AKillPaysAndTheFieldIsClearedWhenTheBattleIsLost) {
  StartGame();
  TapCaption("Battle");
  ASSERT_TRUE(GameManager::instance->GetIsStart());
  SpawnManager& spawn = *SpawnManager::Instance;
  // The second argument picks the side: the sword fights for the player and the bat for the
  // monsters, which is why Fighters() is 2 below while spawn.enemies holds 1.
  spawn.Spawn(SpawnManager::CharacterType::Sword, false, 1);
  spawn.Spawn(SpawnManager::CharacterType::Bat, true, 1);
  h->Step();
  EXPECT_EQ(Fighters(), 2u);
  // A killed monster pays its coins and its experience into the menu's wallet and level.
  const int coins = SaveSerial::Instance->GetCoin();
  const float exp = SaveSerial::Instance->GetExp();
  ASSERT_EQ(spawn.enemies.size(), 1u);
  // A million damage is meant to kill in one blow whatever the monster's health. The reward is
  // compared with the amounts read just before, so the test does not depend on the size of the
  // payout.
  spawn.enemies[0]->GetHealth()->Damage(1e6f);
  h->Step();
  EXPECT_GT(SaveSerial::Instance->GetCoin(), coins);
  EXPECT_GT(SaveSerial::Instance->GetExp(), exp);
  // The wall falls twice: the second chance, then the loss.
  spawn.GetWall()->Damage(1e6f);
  h->StepSeconds(5.5);  // the second chance's countdown
  EXPECT_FLOAT_EQ(spawn.GetWall()->GetHealthAmount(), scenes::kWallStartHealth);  // the second chance
  spawn.GetWall()->Damage(1e6f);
  // The battle ends within the Damage call itself, before another frame; the field is checked only
  // after the step that follows.
  EXPECT_FALSE(GameManager::instance->GetIsStart());
  h->Step();
  EXPECT_EQ(Fighters(), 0u);
}

TEST_F(StartSceneTest, TheArcherUpgradeCardPutsAnotherArcherOnTheWall) {
  StartGame();
  // Archers that are in the scene but inactive do not count, so the number rises when one is shown
  // as well as when one is added.
  auto onTheWall = [this] {
    int n = 0;
    for (const Archer* a : h->world().FindObjectsOfType<Archer>()) n += a->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(onTheWall(), 1);
  TapCaption("Upgrades");
  UpdateButton* card = nullptr;
  for (UpdateButton* c : h->world().FindObjectsOfType<UpdateButton>())
    if (c->type == UpdateButton::BtnType::archer) card = c;
  ASSERT_NE(card, nullptr);
  // The card can take this tap only because the Upgrades panel was opened first. One purchase
  // brings the level to 2, and the wall shows two archers.
  Tap(card->btn.get());
  EXPECT_EQ(SaveSerial::Instance->GetArcherLevel(), 2);
  EXPECT_EQ(onTheWall(), 2);
}

TEST_F(StartSceneTest, TheBattleClearsTheMenuAwayAndBringsTheWave) {
  StartGame();
  // Fetched before the tap, because the Battle button can no longer be found by its caption once
  // the menu is hidden.
  GameObject* menu = ButtonCaptioned("Battle")->gameObject().parent();
  TapCaption("Battle");
  EXPECT_TRUE(menu->activeInHierarchy()) << "the menu slides away";
  h->StepSeconds(0.5);
  EXPECT_FALSE(menu->activeInHierarchy()) << "the menu makes room for the battle";
  EXPECT_FALSE(h->world().FindObject("Parade")->activeSelf());
  // The limit is 480, which is eight seconds at 60 steps a second; the wait ends as soon as one
  // enemy exists.
  ASSERT_TRUE(h->StepUntil([] { return !SpawnManager::Instance->enemies.empty(); }, 60 * 8))
      << "the first monster of the wave comes within a few seconds";
}

TEST_F(StartSceneTest, ADamagedDatabaseIsToldOnTheFirstScreenAndANewGameStarts) {
  // The shared pointer to the preferences is cleared before the object goes, so it never points at
  // a destroyed store. The store is closed before its file is overwritten.
  platform::Preferences::SetCurrent(nullptr);
  prefs.reset();
  // Replaces the whole file with 8192 letters Z, which lack the header that an SQLite file begins
  // with.
  std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << std::string(8192, 'Z');
  OpenPrefs();
  StartGame();
  GameObject* notice = Panel("StartupNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  bool told = false;
  for (Text* t : notice->GetComponentsInChildren<Text>()) told |= t->text == platform::SqlitePreferences::kDamagedNotice;
  EXPECT_TRUE(told);
  EXPECT_EQ(SaveSerial::Instance->GetCoin(), 455) << "a new player";

  TapCaption("Close");
  EXPECT_FALSE(notice->activeInHierarchy());
  prefs->Flush();
  OpenPrefs();
  StartGame();
  // The notice is absent on the second launch, not merely hidden: the database made after the
  // damage opens normally.
  EXPECT_EQ(Panel("StartupNotice"), nullptr) << "told once";
}

}  // namespace
