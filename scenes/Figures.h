#pragma once
// Builds the generated figures in the world: a fighter from its tinted body parts, a monster
// from its strips. Each body is played by an animator (FigureController).
#include <array>
#include <string_view>

#include "art/Art.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}

namespace scenes {

/// The colours of a fighter's parts, in the order of art::kBodyParts (back to front).
using FighterLook = std::array<engine::Color, art::kBodyParts.size()>;
/// The plain look (art::DefaultTint of every part).
FighterLook DefaultLook();

/// A fighter at `position` (its feet; z is its depth) holding `weapon`.
engine::GameObject* MakeFighter(engine::World& world, engine::Vec3 position, art::Weapon weapon,
                                const FighterLook& look);
/// A monster ("slime", "bat", "spider", "mimic", "zombie") at `position`.
engine::GameObject* MakeMonster(engine::World& world, std::string_view kind, engine::Vec3 position);

}  // namespace scenes
