#pragma once
// The looks of the battle's fighters as scene data: the dress of each human kind by look tier and
// the monster bodies of each kind.
#include <optional>
#include <string>

#include "battle/CharacterData.h"
#include "battle/PixelCharacter.h"

class CharacterManager;
class CustomizeCraracter;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// The number of look tiers each human kind has (a new dress every five levels).
inline constexpr int kLookTiers = 4;

/// The dress of a human kind (Sword, Archer, Spear or Witch) by tier, with its weapon; other
/// kinds get an empty set. The cloth is of the kind's own colour, or of `cloth` (a side's colour
/// in the online battle, where the weapon tells the kinds apart).
CharacterData KindLooks(Pelmar::FigureRig::PixelCharacter::CharacterType kind,
                        std::optional<engine::Color> cloth = std::nullopt);
/// A swapped-in body "`name`": the strips under `prefix` ("<prefix>idle", ...) played by the
/// figure controller, tinted and scaled, with its attack frame relayed to the rig; a body that
/// shoots gets a weapon slot with its muzzle (`weaponSlot`).
HeroData SwappedBody(const std::string& name, const std::string& prefix, engine::Color tint, float scale,
                     bool weaponSlot = false);
/// Fills every monster look list of `manager` with the tinted variants of the generated monster
/// bodies (the zombies' bodies serve the sword, archer, spear, witch and giant monsters).
void FillMonsterLooks(CharacterManager& manager);
/// Creates the scene's look table ("CharacterManager") with every monster look.
CharacterManager* BuildMonsterLooks(engine::World& world);
/// Adds the fighter's root parts to a fighter template's root: its health with a bar above the
/// head and its set-up component holding every kind's dress (with `cloth` as in KindLooks).
CustomizeCraracter* AddFighterSetUp(engine::GameObject& root, std::optional<engine::Color> cloth = std::nullopt);

}  // namespace scenes
