#include "scenes/MultiplayerBattleSetup.h"

#include "battle/ArcherManager.h"
#include "battle/BackGroundChange.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "battle/UIManager.h"
#include "battle/WallManager.h"
#include "economy/CameraMovement.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "multiplayer/ClientView.h"
#include "multiplayer/MulPlayer.h"
#include "multiplayer/NetworkBattle.h"
#include "multiplayer/NetworkPlayer.h"
#include "platform/NetworkManager.h"
#include "platform/NetworkObject.h"
#include "scenes/ArcherSetup.h"
#include "scenes/BackKey.h"
#include "scenes/BattleScreenSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/Countdown321.h"
#include "scenes/DeploySetup.h"
#include "scenes/FighterSetup.h"
#include "scenes/HeroSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/ManaSetup.h"
#include "scenes/ScenerySetup.h"
#include "scenes/Scenes.h"
#include "scenes/SpawnSetup.h"
#include "scenes/WaveSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;
using multiplayer::kClientCameraX;

// The field runs from the host's wall at the left of the host's view to the joining player's
// wall at the right of the joining player's view, each end laid out as the wave battle's.
constexpr engine::Vec3 kOtherWall{kClientCameraX - kPlayerWall.x, kPlayerWall.y, kPlayerWall.z};
constexpr engine::Vec3 kOtherSpawn{kClientCameraX - kPlayerSpawn.x, kPlayerSpawn.y, kPlayerSpawn.z};
constexpr engine::Vec2 kFirstOtherArcher{kOtherWall.x - 2 * kWallArcherSpace, kFirstWallArcher.y};
constexpr float kFieldEnd = kClientCameraX - kFieldLeft;  // how far right fighters walk
constexpr Color kOtherStone = Color::Rgb(150, 160, 185);     // the joining player's wall is of grey stone
// The joining player's wall stands at the right edge of the view, under the "Pause" button: its
// health bar is drawn in front of it, clear of the button.
constexpr float kOtherWallBarShift = -2.4f;
constexpr Color kHostCloth = Color::Rgb(60, 110, 200);       // the host's fighters wear blue
constexpr Color kOtherCloth = Color::Rgb(190, 50, 45);       // the joining player's red

// The networked game's ids of the walls and archer rows, the same on every device.
constexpr std::uint32_t kHostWallId = 1, kHostArchersId = 2, kOtherWallId = 3, kOtherArchersId = 4;

constexpr int kCountdownOrder = 30;  // over the battle screen
constexpr engine::Rect kCountdownNumber{760, 290, 400, 400};

void AddNetworkedUnit(GameObject& root) {
  root.AddComponent<platform::NetworkObject>();
  root.AddComponent<MulPlayer>();
}

// The fighter templates of both sides as the networked game makes them on every device: the
// host's side in blue, the joining player's in red.
const engine::ObjectTemplate& NetworkedFighter(bool playerSide) {
  static const engine::ObjectTemplate player =
      FighterTemplateWith("MulFighter", true, kFieldEnd, kHostCloth, AddNetworkedUnit);
  static const engine::ObjectTemplate enemy =
      FighterTemplateWith("MulEnemyFighter", false, kFieldEnd, kOtherCloth, AddNetworkedUnit);
  return playerSide ? player : enemy;
}

const engine::ObjectTemplate& PlayerTemplate() {
  static const engine::ObjectTemplate player("NetworkPlayer", [](GameObject& root) {
    root.AddComponent<platform::NetworkObject>();
    root.AddComponent<NetworkPlayer>();
  });
  return player;
}

void BuildCamera(engine::World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color::Rgb(120, 180, 230);
  // A finger or the mouse drags the view along the field, from the host's end to the joining
  // player's end, where the two cameras start.
  auto* drag = camera->AddComponent<CameraMovement>();
  drag->limits = {0.0f, kClientCameraX};
}

// The 3-2-1 over the battle screen, played by the battle screen's countdown link.
void BuildCountdown(engine::World& w) {
  GameObject* canvas = CreateWidget(w, "Countdown", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kCountdownOrder;
  GameObject* panel = CreateWidget(w, "CountdownPanel", canvas);
  RectOf(*panel)->Stretch();
  auto* countdown = canvas->AddComponent<Countdown321>();
  countdown->panel = panel;
  countdown->number = Number(w, panel, kCountdownNumber, 320, TextAnchor::MiddleCenter);
  countdown->number->color = kGold;
  panel->SetActive(false);
  engine::Handle<Countdown321> played(countdown);
  UIManager::links().countdown321 = [played] {
    if (played) played->Play();
    else engine::Debug::LogError("Countdown: the 3-2-1 is gone");
  };
}

}  // namespace

void BuildMultiplayerBattle(engine::World& w, platform::NetworkManager& net) {
  BuildCamera(w);
  BuildScenery(w, {0.0f, kClientCameraX / 2, kClientCameraX});  // seen whole as the view pans
  GameManager* gm = BuildBattleController(w);
  gm->isMul = true;
  gm->networkManager = &net;

  SpawnManager* spawn = BuildSpawning(w);
  WallManager* hostWall = BuildPlayerWallLevels(*spawn);
  Health* other = BuildWall(w, "OtherWall", kOtherWall, true, kOtherStone);
  other->slider->offset.x = kOtherWallBarShift;
  WallManager* otherWall = BuildWallLevels(*other);
  otherWall->isOther = true;
  spawn->otherwall = other;
  spawn->enemySpwnPoint->transform().SetPosition(kOtherSpawn);
  spawn->Character = NetworkedFighter(true);
  spawn->enemy = NetworkedFighter(false);
  net.playerPrefab = PlayerTemplate();
  net.AddNetworkPrefab(spawn->Character);
  net.AddNetworkPrefab(spawn->enemy);

  BuildHeroes(w);
  ArcherManager* hostArchers = BuildWallArchers(w);
  ArcherManager* otherArchers = BuildCityArchers(w, kFirstOtherArcher, "OtherWallArchers");
  otherArchers->isOther = true;
  gm->wallManager = otherWall;
  gm->archerManager = otherArchers;

  BuildMana(w, *gm);
  BuildDeployButtons(w, *gm);
  w.CreateObject("UIManager")->AddComponent<UIManager>();
  auto* back = w.CreateObject("BackKey")->AddComponent<BackKey>();
  BattleScreenKind kind;
  kind.waveDisplay = false;
  kind.speed = false;     // both devices play at one speed
  kind.buyPanel = false;
  kind.pausesTime = false;  // the other device plays on
  kind.endLoadsScene = kStart;
  BuildBattleScreen(w, *gm, *back, kind);
  BuildCountdown(w);
  BuildLoadingScreen(w);  // the end panel's way back to the start scene, and the connection screen's

  NetworkBattle::Link(net);
  NetworkBattle::AddSide(net, *hostWall, *hostArchers, kHostWallId, kHostArchersId);
  NetworkBattle::AddSide(net, *otherWall, *otherArchers, kOtherWallId, kOtherArchersId);
}

}  // namespace scenes
