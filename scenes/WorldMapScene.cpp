#include "scenes/WorldMapScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "core/LoadingScreen.h"
#include "economy/CameraMovement.h"
#include "economy/ColonyManager.h"
#include "economy/PointManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EconomySetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/BackKey.h"
#include "scenes/MenuPanels.h"
#include "scenes/Scenes.h"
#include "scenes/TroopPanelSetup.h"
#include "scenes/TutorialSetup.h"
#include "scenes/Widgets.h"
#include "scenes/WorldAnchor.h"

namespace scenes {

namespace {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Rect;

// The map: points walk from the left edge to the right along a zigzag, the camera pans between
// its limits, and the land covers every place the camera can show.
constexpr float kFirstPointX = -6.0f;                             // world x of point 1
constexpr float kPointStep = 2.2f;                                // world x between two points
constexpr std::array<float, 4> kPointRows{1.8f, -1.0f, 2.6f, -2.4f};  // world y, repeating
constexpr float kCameraSpeed = 60.0f;                             // finger and map move alike at 60 fps
constexpr std::array<float, 2> kCameraLimits{0.0f, 52.0f};        // camera x
constexpr engine::Vec2 kPointSize{130, 150};                      // canvas px
constexpr Color kLand = Color::Rgb(110, 170, 80);
constexpr Color kSea = Color::Rgb(70, 130, 190);
constexpr engine::Vec2 kColonyWindow{1100, 780};

engine::Vec2 PointPlace(int index) {
  return {kFirstPointX + kPointStep * static_cast<float>(index),
          kPointRows[static_cast<std::size_t>(index) % kPointRows.size()]};
}

std::vector<std::string> ColonySprites() {
  std::vector<std::string> sprites;
  for (int level = 1; level <= art::kColonyLevels; ++level) sprites.push_back(art::ColonySheet(level));
  return sprites;
}

// Marks `panels` as the map's menus: hiding one lets the camera pan again unless another one is
// still open.
void WatchMenus(const std::vector<GameObject*>& panels) {
  auto all = std::make_shared<std::vector<Handle<GameObject>>>(panels.begin(), panels.end());
  for (GameObject* panel : panels) {
    panel->AddComponent<OnHidden>()->hidden = [all] {
      for (const Handle<GameObject>& p : *all)
        if (p && p->activeSelf()) return;
      if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(false);
    };
  }
}

// A "Back" button at `r` of `window` that closes `panel` and lets the map pan again.
void BackButton(engine::World& w, GameObject* window, Rect r, GameObject* panel) {
  Handle<GameObject> closes(panel);
  MenuButton(w, window, r, "Back")->onClick.AddListener([closes] {
    if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(closes.get(), false);
    else if (closes) closes->SetActive(false);
  });
}

GameObject* BuildCamera(engine::World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = kSea;
  auto* drag = camera->AddComponent<CameraMovement>();
  drag->speed = kCameraSpeed;
  drag->limits = kCameraLimits;

  float left = kCameraLimits[0] - 12.0f, right = kCameraLimits[1] + 12.0f;
  GameObject* land = w.CreateObject("Land");
  land->transform().SetPosition({(left + right) / 2.0f, -0.3f, 60});
  land->transform().SetLocalScale({(right - left) * 16.0f, 8.0f * 16.0f, 1});
  land->AddComponent<engine::SpriteRenderer>(art::kWhite, kLand);
  return camera;
}

// One point: a flag with its number while the city is not taken, a house once it is a colony.
void BuildPoint(engine::World& w, GameObject* layer, int index) {
  engine::Vec2 at = PointPlace(index);
  float ppu = engine::Camera::kCanvasHeight / 10.0f;  // the map camera shows 10 units of height
  GameObject* o = CreateWidget(w, "Point", layer);
  RectOf(*o)->Place({0, 0}, {at.x * ppu - kPointSize.x / 2, -at.y * ppu - kPointSize.y / 2}, kPointSize);
  auto* hit = o->AddComponent<Image>();
  hit->sprite = art::kWhite;
  hit->color = Color::Rgb(255, 255, 255, 0);
  auto* button = o->AddComponent<Button>();
  button->transition = Transition::None;

  auto* point = o->AddComponent<PointManager>();
  GameObject* flag = &Icon(w, o, {25, 10, 80, 100}, art::kFlag)->gameObject();
  point->initFlag = flag;
  point->levelTxt = Number(w, flag, {14, 6, 66, 40}, 30, TextAnchor::MiddleCenter);  // on the cloth
  Image* house = Icon(w, o, {0, 30, kPointSize.x, 110}, art::ColonySheet(1).c_str());
  house->gameObject().SetActive(false);
  point->house = house;
  point->houses = ColonySprites();
  Handle<PointManager> clicked(point);
  button->onClick.AddListener([clicked] {
    if (clicked) clicked->ClickPoint();
  });
}

void BuildPoints(engine::World& w, GameObject* canvas) {
  GameObject* layer = CreateWidget(w, "Points", canvas);
  RectOf(*layer)->Place({0, 0}, {0, 0}, {0, 0});
  layer->AddComponent<WorldAnchor>();
  for (int i = 0; i < kMapPoints; ++i) BuildPoint(w, layer, i);
}

GameObject* BuildColonyPanel(engine::World& w, GameObject* canvas) {
  DialogPanel made = BuildDialogPanel(w, canvas, "Colony", "Colony Panel", kColonyWindow, "Colony");
  auto* colony = made.holder->AddComponent<ColonyManager>();
  GameObject* overlay = made.overlay;
  GameObject* window = made.window;
  colony->panel = overlay;
  colony->sprites = ColonySprites();

  colony->curColanyImage = Icon(w, window, {170, 120, 260, 180}, art::ColonySheet(1).c_str());
  colony->NextColanyImage = Icon(w, window, {670, 120, 260, 180}, art::ColonySheet(2).c_str());
  Icon(w, window, {500, 180, 100, 60}, art::kArrow);
  Label(w, window, {40, 320, 1020, 60}, "Level", 36, TextAnchor::MiddleCenter, kPaper);
  colony->curLevelTxt = Number(w, window, {170, 320, 260, 60}, 44, TextAnchor::MiddleCenter);
  colony->nextLevelTxt = Number(w, window, {670, 320, 260, 60}, 44, TextAnchor::MiddleCenter);
  Label(w, window, {40, 410, 1020, 60}, "Coins per minute", 36, TextAnchor::MiddleCenter, kPaper);
  colony->curCoinMineTxt = Number(w, window, {170, 410, 260, 60}, 44, TextAnchor::MiddleCenter);
  colony->nextCoinMineTxt = Number(w, window, {670, 410, 260, 60}, 44, TextAnchor::MiddleCenter);
  Icon(w, window, {420, 510, 60, 60}, art::kCoin);
  colony->CostTxt = Number(w, window, {490, 505, 260, 70}, 44);
  colony->button = MenuButton(w, window, {(kColonyWindow.x - 320) / 2, 620, 320, 110}, "Upgrade");
  BackButton(w, window, {kColonyWindow.x - 260, 20, 220, 90}, overlay);
  return overlay;
}

// The troop panel with its "Back", which lets the map pan again.
TroopPanel BuildTroopPanel(engine::World& w, GameObject* canvas) {
  TroopPanel made = BuildTroopPanelContent(w, canvas);
  BackButton(w, made.window, {kTroopBackX, kTroopBackY, kTroopBackWidth, kTroopBackHeight}, made.panel);
  return made;
}

}  // namespace

void BuildWorldMapScene(engine::World& w) {
  BuildCamera(w);

  GameObject* canvas = CreateWidget(w, "Map UI", nullptr);
  canvas->AddComponent<Canvas>();
  BuildPoints(w, canvas);
  Box(w, canvas, {660, 24, 600, 110}, art::kPanel);
  Label(w, canvas, {660, 24, 600, 110}, "World Map", 56, TextAnchor::MiddleCenter, kPaper)->fontStyle =
      FontStyle::Bold;
  Button* back = MenuButton(w, canvas, {40, 940, 260, 100}, "Back");
  auto toStart = [] {
    if (LoadingScreen::Instance) LoadingScreen::Instance->levelLoad(kStart);
  };
  back->onClick.AddListener(toStart);

  // Later panels draw over earlier ones: the prompt and the shop over the colony panel.
  GameObject* colonyPanel = BuildColonyPanel(w, canvas);
  TroopPanel troops = BuildTroopPanel(w, canvas);
  GameObject* troopPanel = troops.panel;
  GameObject* shopPanel = BuildShopPanel(w, canvas);
  EconomyPanels economy = BuildEconomy(w, canvas, shopPanel);
  WatchMenus({colonyPanel, troopPanel, shopPanel, economy.notEnough});
  // The back key closes the topmost panel; with none open it leads back like "Back".
  auto* backKey = w.CreateObject("BackKey")->AddComponent<BackKey>();
  for (GameObject* p : {colonyPanel, troopPanel, shopPanel, economy.notEnough}) backKey->Add(p);
  backKey->nothingOpen = toStart;
  BuildTutorialMap(w, troops.swordAdd);
  BuildLoadingScreen(w);
}

}  // namespace scenes
