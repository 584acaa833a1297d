#include "scenes/BattleScreenSetup.h"

#include <functional>
#include <string_view>

#include "art/Art.h"
#include "art/Screen.h"
#include "battle/GameManager.h"
#include "battle/SpeedManager.h"
#include "battle/WaveManager.h"
#include "core/Selection.h"
#include "battle/UIManager.h"
#include "engine/Animator.h"
#include "scenes/AbilitySetup.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/BackKey.h"
#include "scenes/BattleSetup.h"
#include "scenes/EndPanel.h"
#include "scenes/MenuPanels.h"
#include "scenes/ScreenPanel.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;

constexpr int kScreenCanvasOrder = 20;           // over the battle's canvases and the menu
constexpr int kPauseButtonOrder = 10;            // with the battle's canvases
constexpr Rect kPauseButton{1676, 260, 220, 90};  // under the banner of a running battle
constexpr engine::Vec2 kPauseWindow{800, 520};
constexpr engine::Vec2 kEndWindow{900, 560};
constexpr engine::Vec2 kBuyWindow{900, 480};
constexpr int kControlsOrder = 10;                    // with the battle's canvases
constexpr Rect kSpeedButton{1676, 370, 220, 90};       // under the pause button
constexpr Rect kWaveText{760, 30, 400, 70};            // over the wave timer
constexpr float kPipTop = 150;                         // the pips, under the wave timer
constexpr float kPipSize = 28;
constexpr float kPipStep = 40;                         // ten of them span the wave timer
constexpr Rect kDrawerButton{300, 140, 260, 90};       // beside the bank's opener, clear of the wall's bar
constexpr Rect kDrawer{300, 250, 892, 162};            // the drawer, a row beside its button over the sky
constexpr Rect kSoundIcon{1690, 960, 96, 96};          // bottom right of the menu
constexpr Rect kMusicIcon{1800, 960, 96, 96};
constexpr engine::Vec2 kEndAway{0, -1080};             // the end window drops in from above
constexpr engine::Vec2 kDrawerAway{-1250, 0};

// The drawer of the abilities: closed or open.
std::shared_ptr<const engine::AnimatorController> DrawerController() {
  static const auto controller = engine::AnimatorController::Parse("AbilityDrawer", R"(
bool isAbilityOpen
state Closed length=0.3 once
state Open length=0.3 once
default Closed
Closed -> Open when isAbilityOpen
Open -> Closed when !isAbilityOpen
)");
  return controller;
}

// One outcome's part of the end panel's window: its title and its line.
GameObject* Outcome(engine::World& w, GameObject* window, const char* name, const char* title,
                    engine::Color titleColor, const char* line, engine::Color lineColor) {
  GameObject* part = CreateWidget(w, name, window);
  RectOf(*part)->Stretch();
  Label(w, part, {0, 60, kEndWindow.x, 120}, title, 96, TextAnchor::MiddleCenter, titleColor)->fontStyle =
      FontStyle::Bold;
  Label(w, part, {0, 190, kEndWindow.x, 70}, line, 44, TextAnchor::MiddleCenter, lineColor);
  return part;
}

// The pause panel over a running battle: resume or quit the wave. Returns its overlay.
GameObject* BuildPause(engine::World& w, GameObject* canvas, GameManager& gm, BackKey& back, bool pausesTime) {
  GameObject* overlay = Overlay(w, canvas, "PausePanel");
  GameObject* window = Dialog(w, overlay, kPauseWindow, "Paused");
  Handle<GameObject> panel(overlay);
  Handle<GameManager> battle(&gm);
  auto pause = [panel, battle, pausesTime] {
    if (!battle || !battle->GetIsStart()) return;  // only a running battle pauses
    if (panel) panel->SetActive(true);
    if (pausesTime) battle->PauseGame();
  };
  auto resume = [panel, battle] {
    if (panel) panel->SetActive(false);
    if (battle) battle->ResumeGame();
  };
  MenuButton(w, window, {(kPauseWindow.x - 400) / 2, 150, 400, 110}, "Resume")->onClick.AddListener(resume);
  MenuButton(w, window, {(kPauseWindow.x - 400) / 2, 300, 400, 110}, "Quit Wave")->onClick.AddListener([panel, battle] {
    if (panel) panel->SetActive(false);
    if (battle) battle->QuitWave();
  });

  GameObject* layer = BattleLayer(w, "PauseButton", kPauseButtonOrder, gm);
  MenuButton(w, layer, kPauseButton, "Pause")->onClick.AddListener(pause);
  back.Add(overlay, resume);
  back.nothingOpen = pause;
  return overlay;
}

// The end panel: won or lost, and the button back to the menu.
EndPanel* BuildEnd(engine::World& w, GameObject* canvas, GameManager& gm, engine::Animator& screen, BackKey& back,
                   int loadsScene) {
  GameObject* holder = CreateWidget(w, "EndPanel", canvas);
  RectOf(*holder)->Stretch();
  auto* end = holder->AddComponent<EndPanel>();
  end->gameManager = &gm;
  end->screen = &screen;
  GameObject* overlay = Overlay(w, holder, "End");
  GameObject* window = Dialog(w, overlay, kEndWindow, "");
  SlideWithScreen(*holder, screen, *overlay, {"Win", "Lose"}, {0, 0});
  SlideWithScreen(*holder, screen, *window, {"Win", "Lose"}, kEndAway, false);

  GameObject* win = Outcome(w, window, "Win", "VICTORY", kGold, "The wall held!", kPaper);
  GameObject* badge = CreateWidget(w, "10gem", win);
  RectOf(*badge)->Place({0, 0}, {(kEndWindow.x - 240) / 2, 270}, {240, 90});
  Icon(w, badge, {0, 5, 80, 80}, art::kGem);
  Text* ten = Number(w, badge, {90, 0, 150, 90}, 56);
  ten->text = "+10";
  ten->color = kGold;
  end->winPanel = win;
  end->tenGem = badge;

  end->losePanel = Outcome(w, window, "Lose", "DEFEAT", kPaper, "The wall has fallen!", kGold);

  Handle<EndPanel> ends(end);
  Handle<GameManager> battle(&gm);
  std::function<void()> toMenu = [ends] {
    if (ends) ends->BackToMenu();
  };
  if (loadsScene >= 0) toMenu = [battle, loadsScene] {
    if (battle) battle->LoadScene(loadsScene);
    else engine::Debug::LogError("EndPanel: no battle controller loads scene {}", loadsScene);
  };
  MenuButton(w, window, {(kEndWindow.x - 360) / 2, 400, 360, 110}, "Menu")->onClick.AddListener(toMenu);
  back.Add(overlay, toMenu);
  return end;
}

// The buy panel that the way back to the menu offers from wave 5 on: the gems of the shop.
GameObject* BuildBuy(engine::World& w, GameObject* canvas, GameManager& gm, BackKey& back) {
  GameObject* overlay = Overlay(w, canvas, "BuyPanel");
  GameObject* window = Dialog(w, overlay, kBuyWindow, "Gems");
  Icon(w, window, {(kBuyWindow.x - 120) / 2, 110, 120, 120}, art::kGem);
  Label(w, window, {0, 230, kBuyWindow.x, 70}, "Get gems for the next waves!", 40, TextAnchor::MiddleCenter, kPaper);
  Button* shop = MenuButton(w, window, {80, 330, 340, 110}, "Shop");
  shop->onClick.AddListener([] {
    if (UIManager::Instance) UIManager::Instance->ActivePanel(Selection::Types::gems);
    else engine::Debug::LogError("BuyPanel: no UIManager opens the shop");
  });
  ClosesOverlay(shop, overlay);
  ClosesOverlay(MenuButton(w, window, {kBuyWindow.x - 420, 330, 340, 110}, "Back"), overlay);
  gm.buyPanel = overlay;
  back.Add(overlay);
  return overlay;
}

// The wave display: "WAVE <n>" over the wave timer and ten pips under it.
void BuildWaveDisplay(engine::World& w, GameObject* layer) {
  auto* waves = w.CreateObject("WaveManager")->AddComponent<WaveManager>();
  Text* text = Number(w, layer, kWaveText, 48, TextAnchor::MiddleCenter);
  text->color = kPaper;
  text->gameObject().SetName("WaveText");
  waves->waveTxt = text;
  for (int i = 0; i < 10; ++i) {
    const float x = kWaveText.x + (kPipStep - kPipSize) / 2 + kPipStep * static_cast<float>(i);
    GameObject* holder = &Box(w, layer, {x, kPipTop, kPipSize, kPipSize}, art::kSliderTrack)->gameObject();
    holder->SetName("Pip" + std::to_string(i));
    holder->GetComponent<Image>()->raycastTarget = false;
    Box(w, holder, {4, 4, kPipSize - 8, kPipSize - 8}, art::kWhite)->color = kGold;
    waves->tenPoints.emplace_back(holder);
  }
}

// The drawer of the abilities and its button; returns the drawer, which the abilities fill.
GameObject* BuildAbilityDrawer(engine::World& w, GameObject* layer, UIManager* ui) {
  GameObject* drawer = &Box(w, layer, kDrawer, art::kPanel)->gameObject();
  drawer->SetName("AbilityDrawer");
  auto* opened = w.CreateObject("AbilityDrawerAnimator")->AddComponent<engine::Animator>();
  opened->SetController(DrawerController());
  SlideWithScreen(opened->gameObject(), *opened, *drawer, {"Open"}, kDrawerAway);
  MenuButton(w, layer, kDrawerButton, "Abilities")->onClick.AddListener([] {
    if (UIManager::Instance) UIManager::Instance->AbilityOpen();
    else engine::Debug::LogError("AbilityDrawer: no UIManager opens the drawer");
  });
  if (ui) ui->abilityAnimator = opened;
  return drawer;
}

// The X1 / X2 button of the game speed on `layer`.
void BuildSpeed(engine::World& w, GameObject* layer) {
  Button* speedButton = MenuButton(w, layer, kSpeedButton, "");
  // On an object of its own that shows from the scene's start: the kept speed holds at once.
  auto* speed = w.CreateObject("SpeedManager")->AddComponent<SpeedManager>();
  speed->button = speedButton;
  speed->text = Number(w, &speedButton->gameObject(), {0, 0, kSpeedButton.width, kSpeedButton.height}, 44,
                       TextAnchor::MiddleCenter);
}

// The controls of a running battle that this screen adds: the speed, the wave display and the
// ability drawer, which it returns.
GameObject* BuildControls(engine::World& w, GameManager& gm, UIManager* ui, const BattleScreenKind& kind) {
  GameObject* layer = BattleLayer(w, "BattleControls", kControlsOrder, gm);
  if (kind.speed) BuildSpeed(w, layer);
  if (kind.waveDisplay) BuildWaveDisplay(w, layer);
  return BuildAbilityDrawer(w, layer, ui);
}

// One switch of the menu: a button with its icon; a press runs `flip` on the scene's UIManager.
Image* Switch(engine::World& w, GameObject* group, Rect r, const char* name, const char* icon,
              void (UIManager::*flip)()) {
  Button* button = MenuButton(w, group, r, "");
  button->gameObject().SetName(name);
  button->onClick.AddListener([flip, name] {
    if (UIManager::Instance) (UIManager::Instance->*flip)();
    else engine::Debug::LogError("{}: no UIManager flips the switch", name);
  });
  return Icon(w, &button->gameObject(), {12, 12, r.width - 24, r.height - 24}, icon);
}

// The sound and music switches of the menu.
void BuildSwitches(engine::World& w, GameObject* canvas, engine::Animator& screen, UIManager* ui) {
  GameObject* group = CreateWidget(w, "Switches", canvas);
  RectOf(*group)->Stretch();
  SlideWithScreen(*canvas, screen, *group, {"Menu"}, {0, 200});
  Image* sound = Switch(w, group, kSoundIcon, "SoundSwitch", art::kSoundOn, &UIManager::ChangeSound);
  Image* music = Switch(w, group, kMusicIcon, "MusicSwitch", art::kMusicOn, &UIManager::ChangeMusic);
  if (!ui) return;
  ui->sound = sound;
  ui->music = music;
  ui->soundImage = {art::kSoundOn, art::kSoundOff};
  ui->musicImage = {art::kMusicOn, art::kMusicOff};
}

// The slides of the battle's own layers: each comes in from its edge of the screen.
void SlideBattleLayers(engine::World& w, GameObject& holder, engine::Animator& screen, bool waves) {
  struct Slide {
    const char* layer;
    engine::Vec2 away;
  };
  for (const Slide& s : {Slide{"DeployLayer", {0, 420}}, Slide{"ManaLayer", {0, 420}},
                         Slide{"WavesLayer", {0, -320}}, Slide{"PauseButtonLayer", {480, 0}},
                         Slide{"BattleControlsLayer", {480, 0}}}) {
    if (!waves && s.layer == std::string_view("WavesLayer")) continue;
    if (GameObject* layer = w.FindObject(s.layer)) SlideWithScreen(holder, screen, *layer, {"Battle"}, s.away, false);
    else engine::Debug::LogError("BattleScreen: no {} to bring in", s.layer);
  }
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ScreenController() {
  static const auto controller = engine::AnimatorController::Parse("BattleScreen", R"(
bool gamestart
trigger gamestart321
bool Win
trigger End
bool 10gem
trigger Menu
state Menu length=0.35 once
state Countdown length=3 once
state Battle length=0.35 once
state Win length=0.35 once
state Lose length=0.35 once
default Menu
any -> Win when End and Win
any -> Lose when End and !Win
Menu -> Countdown when gamestart321
Menu -> Battle when gamestart
Countdown -> Battle when gamestart
Win -> Menu when Menu
Lose -> Menu when Menu
)");
  return controller;
}

EndPanel* BuildBattleScreen(engine::World& w, GameManager& gm, BackKey& back, const BattleScreenKind& kind) {
  GameObject* canvas = CreateWidget(w, "BattleScreen", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kScreenCanvasOrder;
  auto* screen = canvas->AddComponent<engine::Animator>();
  screen->SetController(ScreenController());
  UIManager* ui = w.FindObjectOfType<UIManager>();  // built with the menu; it wakes with the scene
  if (ui) ui->animator = screen;
  else engine::Debug::LogError("BattleScreen: no UIManager plays the screen");
  GameObject* drawer = BuildControls(w, gm, ui, kind);
  BuildSwitches(w, canvas, *screen, ui);
  if (kind.buyPanel) BuildBuy(w, canvas, gm, back);
  BuildPause(w, canvas, gm, back, kind.pausesTime);
  BuildAbilities(w, drawer);
  EndPanel* end = BuildEnd(w, canvas, gm, *screen, back, kind.endLoadsScene);
  SlideBattleLayers(w, *canvas, *screen, kind.waveDisplay);
  return end;
}

}  // namespace scenes
