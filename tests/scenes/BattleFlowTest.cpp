// Battle after battle in the start scene, as a player taps through it: the end panel tells a won
// battle from a lost one and leads back to the menu, from where the next battle starts; the pause
// button and the back key pause and resume a battle, and the back key closes the open panels.
#include <gtest/gtest.h>

#include <string>

#include "art/Art.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/SpeedManager.h"
#include "battle/UIManager.h"
#include "core/AudioManager.h"
#include "core/LanguageManager.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "core/Selection.h"
#include "economy/NotEnough.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Plays the real start scene through its buttons, found by their captions. Where a test needs a
// certain ending or prompt it calls the manager directly and then checks what the screen shows.
class BattleFlowTest : public wgtest::ProgressTest {
 protected:
  // The pictures and the language tables are put in place before the scene loads, since its
  // widgets use them and the tests look buttons up by their translated captions.
  BattleFlowTest() {
    art::GenerateAll();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
  }
  // The scene goes first, while the tables it uses are still set. The chosen speed and the time
  // scale are static and outlive the harness, so a test that ends at double speed or paused would
  // otherwise pass that on to the next one.
  ~BattleFlowTest() override {
    h.reset();
    SpeedManager::speed = 1;
    Time::SetTimeScale(1.0f);
    platform::Localization::SetCurrent(platform::Localization());
  }

  // Returns nullptr when no visible button has the caption, which some tests expect.
  Button* Visible(const std::string& caption) { return wgtest::ShownButton(h->world(), caption); }
  /// Lets the screen's panels finish sliding, as a player waits for them.
  void Settle() { h->StepSeconds(0.5); }
  // Waits before looking, so that a panel still sliding in is at rest when tapped, and again
  // afterwards, so that the caller sees the result in place. Tests that check the middle of a
  // slide must tap directly instead. The assertion leaves only this helper; the calling test goes
  // on after a failure.
  void TapCaption(const std::string& caption) {
    Settle();
    Button* b = Visible(caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    wgtest::Tap(*h, *b);
    Settle();
  }
  /// The button of panel `panel` captioned `caption`.
  Button* InPanel(const char* panel, const std::string& caption) {
    // The search stays within one panel because captions repeat: "Shop" is on the menu and on the
    // gem offer. A miss records a failure and returns nullptr.
    for (Button* b : h->world().FindObject(panel)->GetComponentsInChildren<Button>())
      if (Text* t = b->gameObject().GetComponentInChildren<Text>(); t && t->text == caption) return b;
    ADD_FAILURE() << "no button \"" << caption << "\" on " << panel;
    return nullptr;
  }
  // An object counts as shown only if its parents are active too. A name that is not found fails
  // the test, so a renamed object cannot pass for a hidden one.
  bool Shown(const char* name) {
    GameObject* o = h->world().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  }
  void Escape() {
    Input::FeedKeyDown(KeyCode::Escape);
    h->Step();
    Settle();
  }
  /// Loses the running battle as the wall does: it falls, comes back after the second chance
  /// and falls again.
  void WallFallsTwice() {
    // One blow of a million points is meant to bring the wall down whatever its health. The first
    // fall does not end the battle, so 5.5 seconds are played to let the wall come back, and only
    // the second fall loses it.
    Health* wall = SpawnManager::Instance->GetWall();
    wall->Damage(1e6f);
    h->StepSeconds(5.5);
    wall->Damage(1e6f);
    h->Step();
  }
  // The instance is read anew at each call, so it is the current one after a scene change as well.
  GameManager& battle() { return *GameManager::instance; }
  Animator& screen() { return *UIManager::Instance->animator; }
  /// Where a widget stands now, from its anchor.
  Vec2 At(GameObject* o) { return RectOf(*o)->anchoredPosition; }
  /// The number of the lit pips of the wave display, and its text.
  int LitPips() {
    int lit = 0;
    // The first child of each pip is its lit part. Its own flag is read, not whether its parents
    // are shown, so the count does not depend on the display being visible.
    for (int i = 0; i < 10; ++i) lit += h->world().FindObject("Pip" + std::to_string(i))->GetChild(0)->activeSelf();
    return lit;
  }
  // Only ever raises the stored wave: from wave 1, a call with 5 adds four, and a store already
  // past the target is left as it is.
  static void ReachWave(int wave) {
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
  }
};

// One session runs through two battles, so anything the lost first battle leaves behind, such as
// an open panel or a stopped clock, would show up in the second.
TEST_F(BattleFlowTest, ABattleFollowsALostBattleAndThePausedOneIsQuitForTheWorldMap) {
  EXPECT_FALSE(Shown("WaveTimer")) << "the wave timer belongs to the battle";
  TapCaption("Battle");
  ASSERT_TRUE(battle().GetIsStart());
  EXPECT_TRUE(Shown("WaveTimer"));

  WallFallsTwice();
  ASSERT_FALSE(battle().GetIsStart());
  EXPECT_TRUE(Shown("End")) << "a lost battle shows the end panel";
  EXPECT_TRUE(Shown("Lose"));
  EXPECT_FALSE(Shown("Win"));
  EXPECT_EQ(Visible("Battle"), nullptr) << "the menu waits behind the end panel";
  EXPECT_FALSE(Shown("WaveTimer"));

  TapCaption("Menu");
  EXPECT_FALSE(Shown("End"));
  EXPECT_TRUE(battle().getIsMenu());
  TapCaption("Battle");
  ASSERT_TRUE(battle().GetIsStart()) << "the second battle starts";

  TapCaption("Pause");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("PausePanel"));
  TapCaption("Resume");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("PausePanel"));
  Escape();
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the back key pauses a running battle";
  EXPECT_TRUE(Shown("PausePanel"));
  Escape();
  EXPECT_EQ(Time::timeScale(), 1.0f) << "and resumes it";
  EXPECT_FALSE(Shown("PausePanel"));

  TapCaption("Pause");
  TapCaption("Quit Wave");
  EXPECT_FALSE(battle().GetIsStart());
  EXPECT_EQ(Time::timeScale(), 1.0f) << "a quit wave is not left paused";
  EXPECT_TRUE(Shown("Lose")) << "a quit wave is lost";

  Escape();  // the back key leads back to the menu like the end panel's button
  EXPECT_FALSE(Shown("End"));
  TapCaption("World Map");
  // The scene does not change within the tap, so frames are played until the world map is the
  // active one.
  EXPECT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
}

// The battles are ended by a direct call, so a case depends only on the stored wave and the
// outcome, not on how the fighting goes.
struct Ending {
  const char* name;
  int wave;       // the stored wave when the battle ends
  bool won;
  bool tenGems;   // the badge of the tenth wave's ten gems shows
};

class BattleEndingTest : public BattleFlowTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(BattleEndingTest, TheEndPanelTellsWonFromLost) {
  const Ending& e = GetParam();
  ReachWave(e.wave);
  TapCaption("Battle");
  if (e.won) battle().WinBattle();
  else battle().LoseBattle();
  h->Step();
  // The animator's state and the objects are checked separately: the state may be right while the
  // wrong heading is switched on.
  EXPECT_TRUE(screen().IsInState(e.won ? "Win" : "Lose"));
  EXPECT_TRUE(Shown("End"));
  EXPECT_EQ(Shown("Win"), e.won);
  EXPECT_EQ(Shown("Lose"), !e.won);
  // The badge needs both the tenth wave and a win: it stays off for the won third wave and for the
  // lost tenth.
  EXPECT_EQ(Shown("10gem"), e.tenGems);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Endings, BattleEndingTest,
                         ::testing::Values(Ending{"Won", 3, true, false}, Ending{"WonTenth", 10, true, true},
                                           Ending{"LostTenth", 10, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each press closes one layer: first the prompt, then the shop below it. A third press finds
// nothing open and must not pause, because no battle is running.
TEST_F(BattleFlowTest, TheBackKeyClosesTheTopmostPanelFirst) {
  TapCaption("Shop");
  NotEnough::Instance->SetPanel(NotEnough::type::coin);
  h->Step();
  ASSERT_TRUE(Shown("Not Enough Panel"));
  Escape();
  EXPECT_FALSE(Shown("Not Enough Panel"));
  EXPECT_TRUE(Shown("Shop"));
  Escape();
  EXPECT_FALSE(Shown("Shop"));
  Escape();
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the menu does not pause";
  EXPECT_FALSE(Shown("PausePanel"));

  NotEnough::Instance->SetPanel(NotEnough::type::gem);
  h->Step();
  TapCaption("Back");
  EXPECT_FALSE(Shown("Not Enough Panel")) << "the prompt closes without going to the shop";
  EXPECT_FALSE(Shown("Shop"));
}

TEST_F(BattleFlowTest, TheBackKeyClosesTheWorldMapsPanelThenLeadsBack) {
  TapCaption("World Map");
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
  // Two frames are played in the new scene before its prompt is used.
  h->Step(2);
  NotEnough::Instance->SetPanel(NotEnough::type::coin);
  h->Step();
  Escape();
  EXPECT_FALSE(Shown("Not Enough Panel"));
  EXPECT_EQ(h->world().scenes().activeIndex(), scenes::kWorldMap) << "a panel closes first";
  Escape();
  EXPECT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kStart; }));
}

// Traced over three returns to the menu: the first shows the offer, the second does not, the third
// shows it again. Both of the offer's ways out are tried, one on each showing.
TEST_F(BattleFlowTest, FromWaveFiveEverySecondWayBackOffersTheGems) {
  ReachWave(5);
  auto backToMenu = [&] {
    TapCaption("Battle");
    battle().LoseBattle();
    h->Step();
    TapCaption("Menu");
  };
  backToMenu();
  ASSERT_TRUE(Shown("BuyPanel"));
  wgtest::Tap(*h, *InPanel("BuyPanel", "Back"));
  EXPECT_FALSE(Shown("BuyPanel"));
  backToMenu();
  EXPECT_FALSE(Shown("BuyPanel")) << "every second time";
  backToMenu();
  ASSERT_TRUE(Shown("BuyPanel"));
  wgtest::Tap(*h, *InPanel("BuyPanel", "Shop"));
  EXPECT_FALSE(Shown("BuyPanel"));
  GameObject* shop = h->world().FindObject("Shop");
  ASSERT_TRUE(shop->activeSelf());
  Selection* tabs = shop->GetComponentInChildren<Selection>();
  // The offer must lead straight to the gems, so the selected tab button has to be the very first
  // one, compared as an object and not by its caption.
  EXPECT_EQ(tabs->selectionBtn.get(), tabs->selectionBtns[0].get()) << "the gems tab";
}

TEST_F(BattleFlowTest, TheScreenSlidesFromTheMenuToTheBattleToItsEndAndBack) {
  // The menu panel is reached as the parent of its Battle button, and its resting place is noted
  // before anything moves.
  GameObject* menu = Visible("Battle")->gameObject().parent();
  GameObject* deploy = h->world().FindObject("DeployLayer");
  const Vec2 menuHome = At(menu), deployHome{0, 0};  // the layer covers the screen
  EXPECT_TRUE(screen().IsInState("Menu"));

  // Tapped directly, as TapCaption would wait until the slide is over and the checks halfway
  // through would have nothing to see.
  wgtest::Tap(*h, *Visible("Battle"));
  EXPECT_TRUE(screen().IsInState("Battle"));
  EXPECT_TRUE(menu->activeInHierarchy()) << "the menu is on its way out";
  EXPECT_NE(At(menu).y, menuHome.y);
  EXPECT_TRUE(deploy->activeInHierarchy());
  // Positions grow downwards here: a layer still below its place has a larger y, and the end panel
  // coming from above has a smaller one.
  EXPECT_GT(At(deploy).y, deployHome.y) << "the deploy row comes up from below";
  Settle();
  EXPECT_FALSE(menu->activeInHierarchy()) << "the menu has slid away";
  EXPECT_EQ(At(deploy).y, deployHome.y) << "the battle's controls are in place";

  battle().LoseBattle();
  h->Step();
  EXPECT_TRUE(screen().IsInState("Lose"));
  GameObject* window = InPanel("End", "Menu")->gameObject().parent();
  // Taken one frame after the loss, while the window is still moving, and compared with its
  // position once settled.
  const float dropping = At(window).y;
  Settle();
  EXPECT_LT(dropping, At(window).y) << "the end panel drops in from above";
  EXPECT_FALSE(menu->activeInHierarchy());

  TapCaption("Menu");
  EXPECT_TRUE(screen().IsInState("Menu"));
  EXPECT_TRUE(menu->activeInHierarchy());
  // The position must match exactly; a small remainder from each slide would add up over many
  // battles.
  EXPECT_EQ(At(menu).y, menuHome.y) << "the menu is back in its place";
  EXPECT_FALSE(Shown("End"));
  Escape();
  EXPECT_TRUE(screen().IsInState("Menu")) << "the back key on the menu does not reach the end panel";
}

TEST_F(BattleFlowTest, ABattleThatEndsWithTheDrawerOpenLeavesItClosed) {
  TapCaption("Battle");
  GameObject* drawer = h->world().FindObject("AbilityDrawer");
  EXPECT_FALSE(drawer->activeInHierarchy());
  TapCaption("Abilities");
  EXPECT_TRUE(drawer->activeInHierarchy()) << "the drawer opens";
  // The battle is won without closing the drawer first, so the ending itself has to close it and
  // reset its flag.
  battle().WinBattle();
  Settle();
  EXPECT_FALSE(UIManager::Instance->isAbilityOpen);
  TapCaption("Menu");
  TapCaption("Battle");
  EXPECT_FALSE(drawer->activeInHierarchy()) << "the next battle starts with the drawer closed";
  // The flag and the drawer must agree: were the flag still set with the drawer hidden, the first
  // press would count as closing it and show nothing.
  TapCaption("Abilities");
  EXPECT_TRUE(drawer->activeInHierarchy()) << "and the first press opens it";
}

// The switch's caption is the current speed, not the one a press leads to: tapping "X1" gives a
// time scale of 2, and tapping "X2" gives 1.
TEST_F(BattleFlowTest, TheSpeedIsKeptAfterAPauseAndAcrossAScene) {
  TapCaption("Battle");
  TapCaption("X1");
  EXPECT_EQ(Time::timeScale(), 2.0f);
  TapCaption("Pause");
  TapCaption("Resume");
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the pause gives the chosen speed back";
  TapCaption("X2");
  EXPECT_EQ(Time::timeScale(), 1.0f) << "a second press is X1 again";
  // Back to double speed, so that the second half has a choice to carry through a quit battle and
  // two scene changes. At normal speed a lost choice would go unnoticed.
  TapCaption("X1");

  TapCaption("Pause");
  TapCaption("Quit Wave");
  TapCaption("Menu");
  TapCaption("World Map");
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kWorldMap; }));
  Escape();
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kStart; }));
  h->Step(2);
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the new scene plays at the chosen speed";
  TapCaption("Battle");
  EXPECT_NE(Visible("X2"), nullptr) << "and its switch says so";
}

TEST_F(BattleFlowTest, TheSwitchIconsShowTheSoundAndTheMusicOnOrOff) {
  // Inactive images are included in the search, and the last one in the list is taken as the
  // picture.
  auto icon = [&](const char* name) {  // the picture on the switch, under its frame
    return h->world().FindObject(name)->GetComponentsInChildren<Image>(true).back();
  };
  Image* sound = icon("SoundSwitch");
  Image* music = icon("MusicSwitch");
  // In both picture arrays, index 0 is the picture for on and index 1 the one for off.
  EXPECT_EQ(music->sprite, UIManager::Instance->musicImage[0]);
  wgtest::Tap(*h, *h->world().FindObject("MusicSwitch")->GetComponent<Button>());
  EXPECT_FALSE(AudioManager::instance->isMusic());
  EXPECT_EQ(music->sprite, UIManager::Instance->musicImage[1]) << "music off";
  EXPECT_EQ(sound->sprite, UIManager::Instance->soundImage[0]) << "the sound is still on";
  wgtest::Tap(*h, *h->world().FindObject("SoundSwitch")->GetComponent<Button>());
  EXPECT_EQ(sound->sprite, UIManager::Instance->soundImage[1]);
  // Music is switched on again here, which the search for the check box below relies on.
  wgtest::Tap(*h, *h->world().FindObject("MusicSwitch")->GetComponent<Button>());
  EXPECT_EQ(music->sprite, UIManager::Instance->musicImage[0]);

  TapCaption("Settings");
  Button* musicBox = nullptr;  // the first of the settings' two check boxes
  // A box is recognised by its ticked picture, so this finds the music box only while music is on;
  // otherwise the first match would be another box.
  for (Button* b : h->world().FindObject("Settings")->GetComponentsInChildren<Button>())
    if (!musicBox && b->GetComponent<Image>()->sprite == art::kToggleOn) musicBox = b;
  ASSERT_NE(musicBox, nullptr);
  wgtest::Tap(*h, *musicBox);
  EXPECT_FALSE(AudioManager::instance->isMusic());
  Escape();
  // The setting was changed elsewhere, so the icon has to follow the audio state and not just its
  // own button.
  EXPECT_EQ(music->sprite, UIManager::Instance->musicImage[1]) << "the icon follows the settings' switch";
}

struct WaveShown {
  int won;   // the wave won
  int pips;  // lit after it
};

class WaveDisplayTest : public BattleFlowTest, public ::testing::WithParamInterface<WaveShown> {};

// The pips show the won wave modulo ten: 9 lights nine, 10 starts a new block with none, 19 lights
// nine again. The text already names the next wave, so winning wave 9 reads "WAVE 10" above nine
// pips.
TEST_P(WaveDisplayTest, ThePipsCountTheWavesWonInTheBlockOfTen) {
  const WaveShown& c = GetParam();
  ReachWave(c.won);
  TapCaption("Battle");
  battle().WinBattle();
  h->Step();
  EXPECT_EQ(LitPips(), c.pips) << "at once after the win";
  Text* wave = h->world().FindObject("WaveText")->GetComponent<Text>();
  EXPECT_EQ(wave->text, "WAVE " + std::to_string(c.won + 1));
  // No frame is played between the choice of language and the check, so the label has to change
  // within the call and keep its number.
  LanguageManager::Instance->LocaleSelected("Deutsch");
  EXPECT_EQ(wave->text, "WELLE " + std::to_string(c.won + 1)) << "the label follows the language";
}

// Each case is named after the wave that follows the win, so the case for wave 9 is Wave10.
INSTANTIATE_TEST_SUITE_P(Waves, WaveDisplayTest,
                         ::testing::Values(WaveShown{1, 1}, WaveShown{9, 9}, WaveShown{10, 0}, WaveShown{19, 9},
                                           WaveShown{20, 0}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.won + 1); });

}  // namespace
