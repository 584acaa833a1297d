// The ability pictures: a round badge each, 24 x 24 pixels, with a sign that says what the
// ability does (a cross for the heal, chevrons for speed, a mana drop, a snowflake, swords).
#include <algorithm>

#include "Generators.h"
#include "art/AbilityIcons.h"
#include "art/Canvas.h"

namespace art {

namespace {

constexpr int kSize = 24;
constexpr Rgba kWhiteSign{250, 250, 245, 255};
constexpr Rgba kSteel{215, 220, 230, 255};
constexpr Rgba kHilt{150, 95, 45, 255};

// The badge: a disc in `face` with a darker rim and a lit upper left.
Canvas Badge(Rgba face) {
  Canvas c(kSize, kSize);
  c.Ellipse(11.5f, 11.5f, 11.0f, 11.0f, Shade(face, -0.35f));
  c.Ellipse(11.5f, 11.5f, 9.5f, 9.5f, face);
  c.Ellipse(8.0f, 7.0f, 3.0f, 2.0f, Shade(face, 0.3f));
  return c;
}

// An arrow on the badge's lower right, pointing up (`up`) or down.
void SmallArrow(Canvas& c, bool up, Rgba colour) {
  const int tip = up ? 13 : 21;
  const int step = up ? 1 : -1;
  for (int i = 0; i < 4; ++i) c.Fill(18 - i, tip + i * step, 18 + i, tip + i * step, colour);
  c.Fill(17, up ? 17 : 14, 19, up ? 21 : 17, colour);
}

// A sword from the lower left to the upper right.
void Sword(Canvas& c, Rgba blade) {
  for (int i = 0; i < 11; ++i) c.Fill(6 + i, 16 - i, 7 + i, 17 - i, blade);
  c.Line(4, 15, 8, 19, kHilt);  // the guard
  c.Fill(3, 19, 5, 21, kHilt);  // the grip
}

// Two chevrons pointing right: the units run.
void Chevrons(Canvas& c, Rgba colour) {
  for (int x0 : {5, 11})
    for (int i = 0; i < 5; ++i) {
      c.Fill(x0 + i, 7 + i, x0 + i + 2, 7 + i, colour);
      c.Fill(x0 + i, 16 - i, x0 + i + 2, 16 - i, colour);
    }
}

Canvas Heal() {
  Canvas c = Badge(Rgba{60, 170, 80, 255});
  c.Fill(10, 5, 13, 18, kWhiteSign);
  c.Fill(5, 10, 18, 13, kWhiteSign);
  c.Outline();
  return c;
}

Canvas FasterUnits() {
  Canvas c = Badge(Rgba{235, 150, 40, 255});
  Chevrons(c, kWhiteSign);
  c.Outline();
  return c;
}

Canvas FasterMana() {
  Canvas c = Badge(Rgba{50, 90, 190, 255});
  constexpr Rgba mana{120, 200, 255, 255};
  c.Ellipse(10.0f, 13.5f, 4.5f, 4.5f, mana);
  for (int y = 4; y < 11; ++y) {  // the drop's point
    const int half = (y - 4) / 2;
    c.Fill(10 - half, y, 10 + half, y, mana);
  }
  c.Ellipse(8.5f, 13.0f, 1.2f, 1.5f, kWhiteSign);
  SmallArrow(c, true, kWhiteSign);
  c.Outline();
  return c;
}

Canvas SlowerMonsters() {
  Canvas c = Badge(Rgba{70, 160, 200, 255});
  c.Line(11, 4, 11, 19, kWhiteSign);
  c.Line(12, 4, 12, 19, kWhiteSign);
  c.Line(5, 8, 18, 15, kWhiteSign);
  c.Line(5, 15, 18, 8, kWhiteSign);
  for (int end : {4, 19}) {  // the flake's tips
    c.Line(9, end == 4 ? 5 : 18, 11, end == 4 ? 7 : 16, kWhiteSign);
    c.Line(14, end == 4 ? 5 : 18, 12, end == 4 ? 7 : 16, kWhiteSign);
  }
  c.Outline();
  return c;
}

Canvas StrongerUnits() {
  Canvas c = Badge(Rgba{200, 50, 50, 255});
  Sword(c, kSteel);
  SmallArrow(c, true, Rgba{255, 230, 90, 255});
  c.Outline();
  return c;
}

Canvas WeakerMonsters() {
  Canvas c = Badge(Rgba{110, 80, 140, 255});
  Sword(c, Shade(kSteel, -0.3f));
  c.Fill(11, 9, 13, 13, kClear);  // the blade broken in two
  SmallArrow(c, false, Rgba{140, 230, 120, 255});
  c.Outline();
  return c;
}

}  // namespace

std::string AbilityIcon(int index) { return "icon/ability" + std::to_string(std::clamp(index, 0, kAbilityIcons - 1)); }

void GenerateAbilityIcons() {
  Canvas (*const draw[kAbilityIcons])() = {Heal, FasterUnits, FasterMana, SlowerMonsters, StrongerUnits, WeakerMonsters};
  for (int i = 0; i < kAbilityIcons; ++i) AddSheet(AbilityIcon(i).c_str(), {draw[i]()}, 16.0f, {0.5f, 0.5f});
}

}  // namespace art
