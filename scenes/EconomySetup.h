#pragma once
// The economy of the start menu: the currency bar at the top left, the upgrades panel with its
// four building cards, the not-enough prompt and the way from the prompt to the shop.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// What BuildEconomy made.
struct EconomyPanels {
  engine::GameObject* wallet = nullptr;    // the currency bar (shown)
  engine::GameObject* upgrades = nullptr;  // the upgrades overlay (hidden; a menu button opens it)
  engine::GameObject* notEnough = nullptr; // the not-enough prompt's overlay (hidden)
};

/// Builds into the menu `canvas`: the currency bar with the scene's wallet, the upgrades overlay
/// with the wall, archers, bank and army cards, the not-enough prompt over them, and the shop
/// opener that the prompt uses. `shopPanel` is the shop overlay (with its tab group inside);
/// build it first. Opening the shop hides the upgrades overlay.
EconomyPanels BuildEconomy(engine::World& w, engine::GameObject* canvas, engine::GameObject* shopPanel);

}  // namespace scenes
