/*
 * Builds the names under which sprite sheets are registered and found, and gives each body part a
 * default tint. The prop generator adds walls and colonies under these names and the map's colony
 * marker looks its house up the same way, so a changed word must reach both sides through these
 * functions.
 */
#include <algorithm>

#include "art/Art.h"

namespace art {

std::string_view PoseName(Pose p) {
  switch (p) {
    case Pose::Idle: return "idle";
    case Pose::Walk: return "walk";
    case Pose::Attack: return "attack";
    case Pose::Death: return "death";
  }
  return "idle";
}

// The enumerator's value is the index, so the names must stay in BodyPart's order and p must be
// below 9. The views point at literals and outlive the call.
std::string_view PartName(BodyPart p) {
  constexpr std::array<std::string_view, 9> names{"back", "shoes", "socks", "pants", "cloth",
                                                  "head", "hair",  "hat",   "weapon"};
  return names[static_cast<std::size_t>(p)];
}

std::string_view WeaponName(Weapon w) {
  constexpr std::array<std::string_view, 4> names{"sword", "spear", "bow", "staff"};
  return names[static_cast<std::size_t>(w)];
}

std::string FighterSheet(BodyPart part, Pose pose) {
  return "fighter/" + std::string(PartName(part)) + "/" + std::string(PoseName(pose));
}

// Has one level more than FighterSheet: a sword at idle is "fighter/weapon/sword/idle", not
// "fighter/weapon/idle".
std::string WeaponSheet(Weapon weapon, Pose pose) {
  return "fighter/weapon/" + std::string(WeaponName(weapon)) + "/" + std::string(PoseName(pose));
}

std::string MonsterSheet(std::string_view kind, Pose pose) {
  return std::string(kind) + "/" + std::string(PoseName(pose));
}

// Levels count from 1, so level 0 gives "prop/colony1".
std::string ColonySheet(int level) { return "prop/colony" + std::to_string(std::clamp(level, 1, kColonyLevels)); }

std::string WallSheet(int tier) { return "wall/tier" + std::to_string(std::clamp(tier, 0, kWallTiers - 1)); }

engine::Color DefaultTint(BodyPart part) {
  switch (part) {
    case BodyPart::Head: return engine::Color::Rgb(247, 200, 160);
    case BodyPart::Hair: return engine::Color::Rgb(120, 72, 40);
    case BodyPart::Hat: return engine::Color::Rgb(150, 160, 175);
    case BodyPart::Cloth: return engine::Color::Rgb(60, 110, 200);
    case BodyPart::Pants: return engine::Color::Rgb(90, 70, 50);
    case BodyPart::Socks: return engine::Color::Rgb(230, 230, 230);
    case BodyPart::Shoes: return engine::Color::Rgb(80, 50, 30);
    case BodyPart::Back: return engine::Color::Rgb(180, 40, 40);
    case BodyPart::Weapon: return engine::Color::Rgb(220, 225, 235);
  }
  return engine::Color::White();
}

}  // namespace art
