#include "scenes/BattleSetup.h"

#include <string>

#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;

constexpr int kBattleCanvasOrder = 10;  // over the start menu and its panels

}  // namespace

void BattleBanner::Show(bool on) {
  if (GameObject* shown = banner.get(); shown && shown->activeSelf() != on) shown->SetActive(on);
}

void BattleBanner::Start() {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  Show(duringBattle ? gm->GetIsStart() : gm->getIsMenu());
  // BattleStart comes before the battle counts as running: it shows the battle's widgets itself.
  whileAlive().Add(gm->BattleStart, [this](engine::Object*) { Show(duringBattle); });
  whileAlive().Add(gm->BattleEnd, [this](engine::Object*, bool) {
    GameManager* battle = gameManager.get();
    Show(!duringBattle && battle && battle->getIsMenu());
  });
}

void BattleBanner::Update() {
  GameManager* gm = gameManager.get();
  if (gm && !duringBattle) Show(gm->getIsMenu());
}

void FollowBattle(GameObject& holder, GameObject& shown, GameManager& gm, bool duringBattle) {
  auto* follow = holder.AddComponent<BattleBanner>();
  follow->gameManager = &gm;
  follow->banner = &shown;
  follow->duringBattle = duringBattle;
}

GameObject* BattleLayer(engine::World& w, const char* name, int sortOrder, GameManager& gm) {
  GameObject* canvasObject = CreateWidget(w, name, nullptr);
  canvasObject->AddComponent<Canvas>()->sortingOrder = sortOrder;
  GameObject* shown = CreateWidget(w, std::string(name) + "Layer", canvasObject);
  RectOf(*shown)->Stretch();
  shown->SetActive(false);
  FollowBattle(*canvasObject, *shown, gm);
  return shown;
}

GameManager* BuildBattleController(engine::World& w) {
  GameObject* root = w.CreateObject("GameManager");
  auto* gm = root->AddComponent<GameManager>();

  GameObject* canvasObject = CreateWidget(w, "Battle", nullptr);
  canvasObject->AddComponent<Canvas>()->sortingOrder = kBattleCanvasOrder;

  // The banner of a running battle, under the level bar at the top right; it lets touches through.
  GameObject* banner = &Box(w, canvasObject, {1296, 150, 600, 90}, art::kPanel)->gameObject();
  banner->GetComponent<Image>()->raycastTarget = false;
  Label(w, banner, {}, "The battle is on", 44, TextAnchor::MiddleCenter, kGold)->fontStyle = FontStyle::Bold;
  banner->SetActive(false);
  FollowBattle(*canvasObject, *banner, *gm);

  // The second chance: the wall has fallen, the video starts after the countdown.
  GameObject* lose = Overlay(w, canvasObject, "LoseUi");
  GameObject* panel = &Box(w, lose, {610, 340, 700, 400}, art::kPanel)->gameObject();
  Label(w, panel, {0, 40, 700, 100}, "The wall has fallen!", 56, TextAnchor::MiddleCenter, kPaper)->fontStyle =
      FontStyle::Bold;
  Text* countdown = Label(w, panel, {0, 200, 700, 120}, "", 48, TextAnchor::MiddleCenter, kGold);
  gm->loseUi = lose;
  gm->wallVideoTxt = countdown;

  // A won wave's gems are the wallet's earning; without a wallet they still reach the store.
  GameManager::links().addGem = [](int gems) {
    if (CoinManager::Instance) {
      CoinManager::Instance->AddGem(gems);
      return;
    }
    engine::Debug::LogError("GameManager: no wallet in this scene takes the won wave's gems");
    if (SaveSerial::Instance) SaveSerial::Instance->AddGem(gems);
  };
  return gm;
}

void BindBattleButton(Button& button) {
  button.interactable = true;
  button.onClick.AddListener([] {
    if (GameManager::instance) GameManager::instance->BattleBtnClick();
  });
}

}  // namespace scenes
