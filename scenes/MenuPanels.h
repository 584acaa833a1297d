#pragma once
// The panels that the start menu opens: the shop with its five tabs and the settings.
#include "core/Selection.h"

namespace engine {
class GameObject;
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace scenes {

/// The shop: five tabs (gems, packs, heroes, ability, coins) over one scroll view; hidden.
engine::GameObject* BuildShopPanel(engine::World& w, engine::GameObject* canvas);
/// The page of the shop's tab `tab` in `shopPanel`, emptied of its placeholders for the goods
/// that the caller puts there; null (the log says so) when the shop has no such tab.
engine::GameObject* EmptyShopPage(engine::World& w, engine::GameObject& shopPanel, Selection::Types tab);
/// The settings: the music and sound switches and the language drop-down; hidden.
engine::GameObject* BuildSettingsPanel(engine::World& w, engine::GameObject* canvas);
/// Makes `button` show `overlay`.
void OpensOverlay(engine::ui::Button* button, engine::GameObject* overlay);
/// Makes `button` hide `overlay`.
void ClosesOverlay(engine::ui::Button* button, engine::GameObject* overlay);

}  // namespace scenes
