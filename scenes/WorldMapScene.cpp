#include "scenes/WorldMapScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/MapMarkers.h"
#include "art/MapTerrain.h"
#include "core/LoadingScreen.h"
#include "economy/CameraMovement.h"
#include "economy/ColonyManager.h"
#include "economy/PointManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/EconomySetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/MapTerrainSetup.h"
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

// The map: points walk from the west coast to the east along a zigzag (art::MapTerrain), the
// camera pans between the limits that keep the first and the last point in view, and the drawn
// terrain covers every place the camera can show.
constexpr float kCameraSpeed = 60.0f;                             // finger and map move alike at 60 fps
constexpr Color kSea = Color::Rgb(38, 92, 160);                   // the open sea of the terrain
constexpr engine::Vec2 kColonyWindow{1100, 780};

std::vector<std::string> ColonySprites(std::string (*sheet)(int level)) {
  std::vector<std::string> sprites;
  for (int level = 1; level <= art::kColonyLevels; ++level) sprites.push_back(sheet(level));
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
  drag->limits = art::MapTerrain::CameraLimits();
  camera->transform().SetPosition({drag->limits[0], 0, 0});
  BuildMapTerrain(w);
  return camera;
}

// One point: a flag with its number while the city is not taken, a house with its level's stars
// once it is a colony.
void BuildPoint(engine::World& w, GameObject* layer, int index) {
  float ppu = engine::Camera::kCanvasHeight / art::MapTerrain::kViewHeight;
  Rect box = art::MapTerrain::MarkerBox(index + 1);
  engine::Vec2 size{box.width * ppu, box.height * ppu};
  engine::Vec2 foot = art::MapTerrain::kMarkerFoot * ppu;  // the point within its marker, canvas px
  GameObject* o = CreateWidget(w, "Point", layer);
  RectOf(*o)->Place({0, 0}, {box.x * ppu, -(box.y + box.height) * ppu}, size);
  auto* hit = o->AddComponent<Image>();
  hit->sprite = art::kWhite;
  hit->color = Color::Rgb(255, 255, 255, 0);
  auto* button = o->AddComponent<Button>();
  button->transition = Transition::None;

  auto* point = o->AddComponent<PointManager>();
  // The flag's pole and the colony's door stand on the point, where the roads meet.
  const Rect flagRect{foot.x - 18, foot.y - 114, 108, 120};
  GameObject* flag = &Icon(w, o, flagRect, art::kCityFlag)->gameObject();
  point->initFlag = flag;
  const float* cloth = art::kCityFlagCloth;
  point->levelTxt = Number(w, flag, {cloth[0] * flagRect.width, cloth[1] * flagRect.height, cloth[2] * flagRect.width,
                                     cloth[3] * flagRect.height}, 30, TextAnchor::MiddleCenter);
  Image* house = Icon(w, o, {foot.x - 64, foot.y - 92, 128, 124}, art::MapColonySheet(1).c_str());
  house->gameObject().SetActive(false);
  point->house = house;
  point->houses = ColonySprites(art::MapColonySheet);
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
  colony->sprites = ColonySprites(art::ColonySheet);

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
    else engine::Debug::LogError("World map: no loading screen leads back to the menu");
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
