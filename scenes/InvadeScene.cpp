#include "scenes/InvadeScene.h"

#include <string>

#include "art/Art.h"
#include "battle/BackGroundChange.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/WallManagerInvade.h"
#include "economy/InvadeEnemySpwn.h"
#include "economy/InvadeManager.h"
#include "economy/InvadeSpwnBtn.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "scenes/ArcherSetup.h"
#include "scenes/DeploySetup.h"
#include "scenes/InvadeEndPanel.h"
#include "scenes/LoadingSetup.h"
#include "scenes/ScenerySetup.h"
#include "scenes/Scenes.h"
#include "scenes/SpawnSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;
using Kind = FighterKind;

// The field: the player's units come in at the left edge, the city's wall stands on the right,
// facing them, and its defenders come out at its foot and wait in front of it.
constexpr engine::Vec3 kCityWall{-kPlayerWall.x, kPlayerWall.y, kPlayerWall.z};
constexpr engine::Vec3 kDefenderFormation{5.6f, kFormation.y, kFormation.z};
constexpr engine::Vec2 kFirstCityArcher{kCityWall.x - 2 * kWallArcherSpace, kFirstWallArcher.y};
constexpr Color kCityStone = Color::Rgb(150, 160, 185);  // the city's wall is of a cold grey stone
constexpr int kCityWallHealth = 300;                     // before the city's share
constexpr int kCityWallHealthStep = 100;                 // added per city number

constexpr int kCanvasOrder = 10;
constexpr float kRowTop = 930;
constexpr engine::Vec2 kButton{190, 130};
constexpr float kGap = 12;
constexpr Rect kRetreat{1676, 30, 220, 90};
constexpr engine::Vec2 kEndWindow{900, 560};

/// One deploy button of the troop: its caption and its cooldown.
struct TroopEntry {
  Kind kind;
  const char* caption;
  float coolDown;  // seconds
};

constexpr TroopEntry kTroop[] = {
    {Kind::Sword, "Sword", 2.0f}, {Kind::Archer, "Archer", 3.0f}, {Kind::Spear, "Spear", 3.0f},
    {Kind::Witch, "Witch", 5.0f}, {Kind::Gaint, "Giant", 8.0f},
};

void BuildField(engine::World& w) {
  auto* cam = w.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color::Rgb(120, 180, 230);
  BuildScenery(w)->isInvade = true;  // normal or winter by the city's number

  SpawnManager* spawn = BuildFighterRegistry(w);
  spawn->initPosition->transform().SetPosition(kDefenderFormation);  // only defenders wait
  Health* wall = BuildWall(w, "CityWall", kCityWall, true, kCityStone);
  spawn->wall = wall;  // what the player's units attack
  auto* city = wall->gameObject().AddComponent<WallManagerInvade>();
  city->health = wall;
  city->initHealthAmount = kCityWallHealth;
  city->addHealthAmount = kCityWallHealthStep;
  for (int tier = 0; tier < art::kWallTiers; ++tier) city->wallImages.push_back(art::WallSheet(tier));
  BuildCityArchers(w, kFirstCityArcher);
}

// The deploy buttons of the troop along the bottom: each shows only for a type brought.
void BuildTroopButtons(engine::World& w, GameObject* canvas) {
  const float width = static_cast<float>(std::size(kTroop)) * (kButton.x + kGap) - kGap;
  float x = (1920.0f - width) / 2.0f;
  for (const TroopEntry& e : kTroop) {
    DeployFace face = BuildDeployFace(w, canvas, {x, kRowTop, kButton.x, kButton.y}, e.caption);
    auto* deploy = face.button->gameObject().AddComponent<InvadeSpwnBtn>();
    deploy->button = face.button;
    deploy->countText = face.value;
    deploy->waitImage = face.shade;
    deploy->waitTimeInit = e.coolDown;
    deploy->characterType = e.kind;
    x += kButton.x + kGap;
  }
}

// The top of the screen: the city's flag and number, the units deployed, the defenders to come.
void BuildStatus(engine::World& w, GameObject* canvas, InvadeManager& invade, InvadeEnemySpwn& defenders) {
  Box(w, canvas, {30, 24, 420, 200}, art::kPanel);
  Icon(w, canvas, {50, 34, 80, 90}, art::kFlag);
  Text* city = Number(w, canvas, {140, 34, 290, 90}, 56);
  city->text = std::to_string(InvadeManager::GetLevel());
  city->color = kGold;
  Label(w, canvas, {50, 130, 200, 80}, "Units", 36, TextAnchor::MiddleLeft, kPaper);
  invade.countTxt = Number(w, canvas, {250, 130, 180, 80}, 44);

  Label(w, canvas, {660, 20, 600, 60}, "Defenders", 36, TextAnchor::MiddleCenter, kPaper);
  defenders.slider = ProgressBar(w, canvas, {660, 84, 600, 36}, "DefendersBar", Color::Rgb(200, 70, 60));
}

// The end of the battle: the city taken or the troop lost, and the way back to the map.
void BuildEnd(engine::World& w, GameObject* canvas, GameManager& gm) {
  GameObject* holder = CreateWidget(w, "InvadeEnd", canvas);
  RectOf(*holder)->Stretch();
  auto* end = holder->AddComponent<InvadeEndPanel>();
  end->gameManager = &gm;
  GameObject* overlay = Overlay(w, holder, "End");
  GameObject* window = Dialog(w, overlay, kEndWindow, "");
  end->panel = overlay;
  struct Part {
    const char* name;
    const char* title;
    Color titleColor;
    const char* line;
  };
  for (const Part& p : {Part{"Win", "VICTORY", kGold, "The city is yours!"},
                        Part{"Lose", "DEFEAT", kPaper, "Your troop has fallen!"}}) {
    GameObject* part = CreateWidget(w, p.name, window);
    RectOf(*part)->Stretch();
    Label(w, part, {0, 60, kEndWindow.x, 120}, p.title, 96, TextAnchor::MiddleCenter, p.titleColor)->fontStyle =
        FontStyle::Bold;
    Label(w, part, {0, 190, kEndWindow.x, 70}, p.line, 44, TextAnchor::MiddleCenter, kPaper);
    (p.name == std::string("Win") ? end->winPanel : end->losePanel) = part;
  }
  Handle<GameManager> battle(&gm);
  MenuButton(w, window, {(kEndWindow.x - 400) / 2, 400, 400, 110}, "World Map")->onClick.AddListener([battle] {
    if (battle) battle->LoadScene(kWorldMap);
    else engine::Debug::LogError("InvadeEnd: no battle controller loads the world map");
  });
}

}  // namespace

void BuildInvadeScene(engine::World& w) {
  auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->isInvade = true;  // the battle runs from the scene's start, without a start button
  // The troop and the city's number reach the battle's parts through it, so it comes first.
  auto* invade = w.CreateObject("InvadeManager")->AddComponent<InvadeManager>();
  BuildField(w);
  auto* defenders = w.CreateObject("InvadeEnemySpwn")->AddComponent<InvadeEnemySpwn>();

  GameObject* canvas = CreateWidget(w, "Invade UI", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;
  BuildStatus(w, canvas, *invade, *defenders);
  BuildTroopButtons(w, canvas);
  // Retreating loses the battle: the end panel leads back to the map.
  Handle<GameManager> battle(gm);
  MenuButton(w, canvas, kRetreat, "Retreat")->onClick.AddListener([battle] {
    if (battle) battle->QuitWave();
  });
  BuildEnd(w, canvas, *gm);
  BuildLoadingScreen(w);
}

}  // namespace scenes
