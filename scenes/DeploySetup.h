#pragma once
// The deploy buttons of the wave battle: one per unit kind of the player, along the bottom.
#include <vector>

class CharacterSpwnBtn;
class GameManager;

namespace engine {
class World;
class GameObject;
struct Rect;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace scenes {

/// The face of a deploy button: the button with its caption, the value under it and the
/// cooldown's shade.
struct DeployFace {
  engine::ui::Button* button = nullptr;  // the pressable control, off at first
  engine::ui::Text* value = nullptr;     // the line under the caption
  engine::ui::Image* shade = nullptr;    // the cooldown's fill, empty at first
};
/// A deploy button's face at `r` under `parent` with `caption`.
DeployFace BuildDeployFace(engine::World& world, engine::GameObject* parent, engine::Rect r, const char* caption);

/// Creates, on a canvas of its own, a row of deploy buttons at the bottom of the screen, one per
/// unit kind of the player with its price and base cooldown, shown only while the battle of `gm`
/// runs. Call it after BuildBattleController, with the controller it returned. Returns the
/// buttons in row order.
std::vector<CharacterSpwnBtn*> BuildDeployButtons(engine::World& world, GameManager& gm);

}  // namespace scenes
