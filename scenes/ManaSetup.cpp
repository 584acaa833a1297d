#include "scenes/ManaSetup.h"

#include "art/Art.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/BattleSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;

constexpr float kInitSpeed = 5;         // mana per second at a battle's start
constexpr int kInitMaxMP = 100;         // cap at a battle's start (the first deploy needs 50)
constexpr int kInitMPCost = 40;         // price of the first mana level-up
constexpr int kMaxLevel = 6;            // the highest mana level
constexpr int kManaCanvasOrder = 10;    // with the battle's own canvas, over the start menu
constexpr engine::Rect kBar{24, 980, 620, 60};        // the mana bar, bottom left
constexpr engine::Rect kLevelUp{664, 930, 300, 130};  // the level-up button beside it
constexpr engine::Color kManaFill = engine::Color::Rgb(70, 130, 230);

}  // namespace

MPManager* BuildMana(engine::World& w, GameManager& gm) {
  // The manager stays active between battles: only its display is hidden.
  auto* mana = w.CreateObject("MPManager")->AddComponent<MPManager>();
  mana->Initspeed = kInitSpeed;
  mana->InitmaxMP = kInitMaxMP;
  mana->InitMPcost = kInitMPCost;
  mana->maxLevel = kMaxLevel;

  GameObject* shown = BattleLayer(w, "Mana", kManaCanvasOrder, gm);

  Slider* bar = ProgressBar(w, shown, kBar, "MPBar", kManaFill);
  mana->MPBar = bar;
  mana->MPtext = Number(w, &bar->gameObject(), {}, 36, TextAnchor::MiddleCenter);

  Button* levelUp = MenuButton(w, shown, kLevelUp, "", false);
  GameObject* button = &levelUp->gameObject();
  mana->MPBtn = levelUp;
  mana->levelText = Number(w, button, {0, 14, kLevelUp.width, 56}, 36, TextAnchor::MiddleCenter);
  mana->MPCostText = Number(w, button, {0, 66, kLevelUp.width, 50}, 32, TextAnchor::MiddleCenter);
  mana->MPCostText->color = kGold;
  return mana;
}

}  // namespace scenes
