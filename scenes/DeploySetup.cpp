#include "scenes/DeploySetup.h"

#include "battle/CharacterSpwnBtn.h"
#include "battle/GameManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/BattleSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;
using Kind = CharacterSpwnBtn::CharacterType;

/// One button of the row: the kind, its caption, its mana price and base cooldown.
struct DeployEntry {
  Kind kind;
  const char* caption;
  int price;
  float coolDown;  // seconds
};

constexpr DeployEntry kDeploy[] = {
    {Kind::Sword, "Sword", 50, 2.0f},  {Kind::Archer, "Archer", 60, 3.0f}, {Kind::Spear, "Spear", 70, 3.0f},
    {Kind::Witch, "Witch", 90, 5.0f},  {Kind::Gaint, "Giant", 150, 8.0f},
};

constexpr int kDeployCanvasOrder = 10;  // with the mana's canvas, over the start menu
constexpr float kRowLeft = 990;         // right of the mana level-up button
constexpr float kRowTop = 930;
constexpr float kButtonWidth = 170;
constexpr float kButtonHeight = 130;
constexpr float kGap = 10;
constexpr engine::Color kCoolDownShade = engine::Color::Rgb(0, 0, 0, 150);

}  // namespace

std::vector<CharacterSpwnBtn*> BuildDeployButtons(engine::World& w, GameManager& gm) {
  GameObject* shown = BattleLayer(w, "Deploy", kDeployCanvasOrder, gm);

  std::vector<CharacterSpwnBtn*> buttons;
  float x = kRowLeft;
  for (const DeployEntry& e : kDeploy) {
    Button* pressed = MenuButton(w, shown, {x, kRowTop, kButtonWidth, kButtonHeight}, "", false);
    GameObject* root = &pressed->gameObject();
    Label(w, root, {0, 10, kButtonWidth, 56}, e.caption, 32);
    Text* cost = Number(w, root, {0, 66, kButtonWidth, 50}, 32, TextAnchor::MiddleCenter);
    cost->color = kGold;
    Image* shade = Box(w, root, {0, 0, kButtonWidth, kButtonHeight}, "", ImageType::Filled);
    shade->fillMethod = FillMethod::Vertical;
    shade->fillOrigin = 0;
    shade->color = kCoolDownShade;
    shade->raycastTarget = false;
    shade->SetFillAmount(0);

    auto* deploy = root->AddComponent<CharacterSpwnBtn>();
    deploy->button = pressed;
    deploy->costText = cost;
    deploy->waitImage = shade;
    deploy->waitTimeInit = e.coolDown;
    deploy->Price = e.price;
    deploy->characterType = e.kind;
    buttons.push_back(deploy);
    x += kButtonWidth + kGap;
  }
  return buttons;
}

}  // namespace scenes
