/*
 * Turns the kDeploy table into a row of buttons on a layer tied to the battle. BuildDeployFace
 * draws a button with its caption, value line and cooldown shade and knows nothing of unit kinds.
 * BuildDeployButtons then adds a CharacterSpwnBtn to each face's own object and gives it the drawn
 * parts, with the price, cooldown and kind from the table.
 */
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

// The order here is the order on screen and in the returned vector.
constexpr DeployEntry kDeploy[] = {
    {Kind::Sword, "Sword", 50, 2.0f},  {Kind::Archer, "Archer", 60, 3.0f}, {Kind::Spear, "Spear", 70, 3.0f},
    {Kind::Witch, "Witch", 90, 5.0f},  {Kind::Gaint, "Giant", 150, 8.0f},
};

constexpr int kDeployCanvasOrder = 10;  // with the mana's canvas, over the start menu
// Five buttons in steps of 180 start at 990, 1170, 1350, 1530 and 1710; the last ends at 1880.
constexpr float kRowLeft = 990;         // right of the mana level-up button
constexpr float kRowTop = 930;
constexpr float kButtonWidth = 170;
constexpr float kButtonHeight = 130;
constexpr float kGap = 10;
constexpr engine::Color kCoolDownShade = engine::Color::Rgb(0, 0, 0, 150);

}  // namespace

DeployFace BuildDeployFace(engine::World& w, GameObject* parent, engine::Rect r, const char* caption) {
  Button* pressed = MenuButton(w, parent, r, "", false);
  GameObject* root = &pressed->gameObject();
  Label(w, root, {0, 10, r.width, 56}, caption, 32);
  Text* value = Number(w, root, {0, 66, r.width, 50}, 32, TextAnchor::MiddleCenter);
  value->color = kGold;
  Image* shade = Box(w, root, {0, 0, r.width, r.height}, "", ImageType::Filled);
  shade->fillMethod = FillMethod::Vertical;
  shade->fillOrigin = 0;
  shade->color = kCoolDownShade;
  // The shade covers the whole button, so it must not catch the presses meant for the button under
  // it.
  shade->raycastTarget = false;
  // 0 leaves the button uncovered until a cooldown fills the shade.
  shade->SetFillAmount(0);
  return {pressed, value, shade};
}

std::vector<CharacterSpwnBtn*> BuildDeployButtons(engine::World& w, GameManager& gm) {
  GameObject* shown = BattleLayer(w, "Deploy", kDeployCanvasOrder, gm);

  std::vector<CharacterSpwnBtn*> buttons;
  float x = kRowLeft;
  for (const DeployEntry& e : kDeploy) {
    DeployFace face = BuildDeployFace(w, shown, {x, kRowTop, kButtonWidth, kButtonHeight}, e.caption);
    auto* deploy = face.button->gameObject().AddComponent<CharacterSpwnBtn>();
    deploy->button = face.button;
    deploy->costText = face.value;
    deploy->waitImage = face.shade;
    deploy->waitTimeInit = e.coolDown;
    deploy->Price = e.price;
    deploy->characterType = e.kind;
    buttons.push_back(deploy);
    x += kButtonWidth + kGap;
  }
  return buttons;
}

}  // namespace scenes
