// The pictures of the player's five unit types: the fighter body standing, dressed in the type's
// colour, with the type's weapon.
#include <array>
#include <string>

#include "Body.h"
#include "Generators.h"
#include "art/Art.h"

namespace art {

namespace {

using body::kCx;
using body::kFrameH;

Rgba ToRgba(engine::Color c) {
  auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

struct UnitLook {
  Weapon weapon;       // what the type fights with
  engine::Color cloth; // the type's tunic
};

// In the order of the unit types: sword, archer, spear, witch, giant.
constexpr std::array<UnitLook, kUnitIcons> kUnits{{
    {Weapon::Sword, engine::Color::Rgb(60, 110, 200)},
    {Weapon::Bow, engine::Color::Rgb(60, 160, 80)},
    {Weapon::Spear, engine::Color::Rgb(200, 150, 40)},
    {Weapon::Staff, engine::Color::Rgb(130, 60, 170)},
    {Weapon::Sword, engine::Color::Rgb(170, 60, 50)},
}};

}  // namespace

std::string UnitIcon(int kind) {
  return "icon/unit/" + std::to_string(kind < 0 ? 0 : kind >= kUnitIcons ? kUnitIcons - 1 : kind);
}

void GenerateUnitIcons() {
  const body::Stance stance = body::FighterStances(Pose::Idle)[0];
  for (int kind = 0; kind < kUnitIcons; ++kind) {
    const UnitLook& look = kUnits[static_cast<std::size_t>(kind)];
    Canvas frame(kFrameH, kFrameH);  // a square around the body
    const int left = kCx - kFrameH / 2;
    for (BodyPart part : kBodyParts) {
      if (part == BodyPart::Weapon) continue;
      const engine::Color tint = part == BodyPart::Cloth ? look.cloth : DefaultTint(part);
      frame.Paste(body::Tinted(body::DrawPart(part, stance), ToRgba(tint)), -left, 0);
    }
    frame.Paste(body::Tinted(body::DrawWeapon(look.weapon, stance), ToRgba(DefaultTint(BodyPart::Weapon))), -left, 0);
    AddSheet(UnitIcon(kind).c_str(), {frame});
  }
}

}  // namespace art
