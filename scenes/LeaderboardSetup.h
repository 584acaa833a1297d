#pragma once
// The start scene's leaderboard screen: the players with the highest waves and the player's own
// row, opened from the menu.
namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace scenes {

/// Builds the leaderboard screen into `canvas`, opened by `opener`; returns the screen's panel
/// (hidden until opened) for the back key.
engine::GameObject* BuildLeaderboard(engine::World& world, engine::GameObject* canvas, engine::ui::Button& opener);

}  // namespace scenes
