#pragma once
// Builds the generated figures in the world: a fighter from its tinted body parts, a monster
// from its strips. Each body is played by an animator (FigureController).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "art/Art.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
class World;
}

namespace scenes {

/// The colours of a fighter's parts, in the order of art::kBodyParts (back to front).
using FighterLook = std::array<engine::Color, art::kBodyParts.size()>;
/// The plain look (art::DefaultTint of every part).
FighterLook DefaultLook();

/// The tinted part renderers of a fighter's body as children of `body`, each drawing the strips
/// of `animator` under its part's prefix, stacked toward the viewer in body order. The weapon
/// part is left out when `weapon` is empty. Returned in art::kBodyParts order (nullptr for a
/// part left out).
std::array<engine::SpriteRenderer*, art::kBodyParts.size()> AddFighterParts(
    engine::World& world, engine::GameObject* body, engine::Animator* animator,
    std::optional<art::Weapon> weapon, const FighterLook& look);
/// The sheet prefix of a weapon's strips ("fighter/weapon/sword/").
std::string WeaponPrefix(art::Weapon weapon);

/// A fighter at `position` (its feet; z is its depth) holding `weapon`.
engine::GameObject* MakeFighter(engine::World& world, engine::Vec3 position, art::Weapon weapon,
                                const FighterLook& look);
/// A monster ("slime", "bat", "spider", "mimic", "zombie") at `position`.
engine::GameObject* MakeMonster(engine::World& world, std::string_view kind, engine::Vec3 position);

}  // namespace scenes
