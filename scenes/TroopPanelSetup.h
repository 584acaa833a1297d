#pragma once
// The troop panel of the world map as scene data: the unit types to add in packs, the chosen
// troop's lines, its total price and size, and the invade button.
#include <vector>

class TroopAddButton;
class TroopManager;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// What BuildTroopPanelContent made, for the scene and its guide to point at.
struct TroopPanel {
  engine::GameObject* panel = nullptr;      // the overlay that opens on a city not taken (hidden)
  engine::GameObject* window = nullptr;     // the window on it
  TroopManager* troops = nullptr;           // the panel's controller
  TroopAddButton* swordAdd = nullptr;       // the add and remove buttons of the swordsmen
  std::vector<TroopAddButton*> addButtons;  // every unit type's, in type order
};

/// Where the scene puts the panel's "Back" button in its window (canvas pixels in the window).
inline constexpr float kTroopBackX = 40, kTroopBackY = 750, kTroopBackWidth = 260, kTroopBackHeight = 100;

/// Builds the troop panel under `canvas`: for each unit type its picture, name and the buttons
/// that add and remove a pack of five; the list of the chosen units with their count and price;
/// the troop's size against the capacity, its total price and "Invade". Also makes the scene's
/// battle controller (GameManager), through which the invade battle loads.
TroopPanel BuildTroopPanelContent(engine::World& world, engine::GameObject* canvas);

}  // namespace scenes
