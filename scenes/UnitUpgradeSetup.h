#pragma once
// The unit upgrade panel of the start menu: a card for each of the player's unit types and,
// below them, a card for each hero.
#include <array>

namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
}
}  // namespace engine

class UpdateCharacterButton;
class UpgradeHeroBtn;

namespace scenes {

/// What BuildUnitUpgrades made.
struct UnitUpgradePanels {
  engine::GameObject* panel = nullptr;  // the panel's overlay (hidden; the menu's "Units" opens it)
  UpdateCharacterButton* swordCard = nullptr;
  UpdateCharacterButton* archerCard = nullptr;
  UpdateCharacterButton* spearCard = nullptr;
  UpdateCharacterButton* witchCard = nullptr;
  UpdateCharacterButton* gaintCard = nullptr;
  /// The "Upgrade" button of each unit card, in the order of the unit types (Sword to Gaint).
  std::array<engine::ui::Button*, 5> unitButtons{};
  /// The hero cards, in the order of the heroes (WhiteGhost to BlueReaper).
  std::array<UpgradeHeroBtn*, 4> heroCards{};
  engine::ui::Button* back = nullptr;  // closes the panel
};

/// Builds into the menu `canvas` the hidden unit upgrade panel: the five unit cards (health,
/// damage, their gains and the coin price of the next level, with "Upgrade") and the four hero
/// cards (the same for an owned hero; "Unlock", which opens the shop's heroes tab, for one not
/// owned yet), and "Back". Build it before the not-enough prompt, which must stay on top.
UnitUpgradePanels BuildUnitUpgrades(engine::World& w, engine::GameObject* canvas);

}  // namespace scenes
