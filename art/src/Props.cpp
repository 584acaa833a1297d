// Walls, projectiles, the flag, the house, the colonies and the coin and gem icons.
#include <cmath>

#include "Generators.h"
#include "art/Art.h"
#include "art/Canvas.h"

namespace art {

namespace {

constexpr Rgba kWood{140, 90, 50, 255};
constexpr Rgba kStone{150, 150, 160, 255};
constexpr Rgba kGold{245, 200, 60, 255};

// A wall segment 40 x 96 pixels: tier 0 a wooden palisade, 1 a stone wall, 2 a stone wall with
// iron bands and a gold crest.
Canvas Wall(int tier) {
  Canvas c(40, 96);
  if (tier == 0) {
    // Six stakes, each 5 pixels wide with a 1-pixel gap; the last covers columns 32 to 36.
    for (int x = 2; x < 38; x += 6) {
      c.Fill(x, 16, x + 4, 95, kWood);
      c.Fill(x, 16, x, 95, Shade(kWood, 0.25f));
      c.Fill(x + 1, 12, x + 3, 15, kWood);  // sharpened tops
      c.Set(x + 2, 11, kWood);
    }
    c.Fill(2, 40, 37, 42, Shade(kWood, -0.35f));
    c.Fill(2, 74, 37, 76, Shade(kWood, -0.35f));
  } else {
    Rgba stone = tier == 1 ? kStone : Shade(kStone, -0.1f);
    c.Fill(2, 14, 37, 95, stone);
    for (int x = 2; x < 38; x += 10) c.Fill(x, 6, x + 5, 13, stone);  // battlements
    for (int row = 0; row < 10; ++row) {                              // mortar lines
      int y = 20 + row * 8;
      c.Fill(2, y, 37, y, Shade(stone, -0.3f));
      // Odd rows start 5 pixels further right, half of the 10-pixel brick, so that the joints of
      // neighbouring rows don't line up.
      for (int x = 2 + (row % 2) * 5; x < 38; x += 10) c.Fill(x, y - 7, x, y, Shade(stone, -0.3f));
    }
    if (tier >= 2) {
      c.Fill(2, 34, 37, 36, Rgba{90, 90, 100, 255});
      c.Fill(2, 70, 37, 72, Rgba{90, 90, 100, 255});
      c.Ellipse(20, 53, 6, 6, kGold);
      c.Ellipse(20, 53, 3, 3, Shade(kGold, -0.3f));
    }
  }
  c.Outline();
  return c;
}

Canvas Arrow() {
  Canvas c(16, 5);
  c.Fill(1, 2, 12, 2, kWood);
  c.Fill(12, 1, 13, 3, kStone);
  c.Set(14, 2, kStone);
  c.Fill(0, 1, 2, 1, Rgba{230, 230, 230, 255});  // feathers
  c.Fill(0, 3, 2, 3, Rgba{230, 230, 230, 255});
  return c;
}

// Frame f of four. The radius alternates between 3.5 and 4.3, which makes the bolt pulse, and the
// translucent halo goes down first so that the solid core covers its middle.
Canvas Bolt(int f) {
  Canvas c(12, 12);
  float r = 3.5f + static_cast<float>(f % 2) * 0.8f;
  c.Ellipse(6, 6, r + 1.5f, r + 1.5f, Rgba{120, 80, 255, 110});
  c.Ellipse(6, 6, r, r, Rgba{170, 120, 255, 255});
  c.Ellipse(6, 6, r * 0.5f, r * 0.5f, Rgba{240, 230, 255, 255});
  // The spark visits (1, 2), (1, 9), (10, 2) and (10, 9) in frames 0 to 3.
  c.Set(f < 2 ? 1 : 10, f % 2 == 0 ? 2 : 9, Rgba{240, 230, 255, 255});  // a spark that moves around
  return c;
}

Canvas Flag(int f) {
  Canvas c(24, 40);
  c.Fill(2, 2, 3, 39, Rgba{110, 80, 50, 255});
  c.Ellipse(2.5f, 2, 1.5f, 1.5f, kGold);
  for (int x = 4; x < 22; ++x) {
    // Each frame shifts the wave by 1.57, about a quarter turn, so four frames make one full cycle
    // and the animation loops without a jump. Another frame count needs another shift.
    int wave = static_cast<int>(std::lround(std::sin((static_cast<float>(x) * 0.45f) - static_cast<float>(f) * 1.57f) * 1.5f));
    Rgba red = (x / 3) % 2 ? Rgba{210, 50, 50, 255} : Rgba{190, 40, 40, 255};
    c.Fill(x, 4 + wave, x, 15 + wave, red);
    c.Set(x, 9 + wave, kGold);
  }
  c.Outline();
  return c;
}

Canvas House() {
  Canvas c(48, 48);
  constexpr Rgba wall{225, 205, 160, 255};
  constexpr Rgba roof{180, 70, 50, 255};
  c.Fill(8, 22, 39, 46, wall);
  for (int y = 4; y <= 22; ++y) {  // roof
    // Multiplies before dividing, as the integer slope 22 / 18 alone would be 1. Row 4 gives 0,
    // row 13 gives 11 and row 22 gives 22, so the eaves span columns 2 to 46 and overhang the
    // walls.
    int half = (y - 4) * 22 / 18;
    c.Fill(24 - half, y, 24 + half, y, (y % 3 == 0) ? Shade(roof, -0.2f) : roof);
  }
  c.Fill(31, 6, 34, 13, Rgba{120, 110, 110, 255});  // chimney
  c.Fill(20, 32, 27, 46, kWood);                    // door
  c.Set(26, 39, kGold);
  c.Fill(11, 27, 17, 33, Rgba{120, 190, 240, 255});  // windows
  c.Fill(30, 27, 36, 33, Rgba{120, 190, 240, 255});
  // A column of wall colour splits each window into two panes 3 pixels wide.
  c.Fill(14, 27, 14, 33, wall);
  c.Fill(33, 27, 33, 33, wall);
  c.Outline();
  return c;
}

// A colony of `level` 1 to 5: a hut that gains a stone base, a barn, a tower and a golden banner.
Canvas Colony(int level) {
  Canvas c(64, 48);
  constexpr Rgba wall{225, 205, 160, 255};
  const Rgba roof = level >= 5 ? Rgba{60, 90, 190, 255} : Rgba{180, 70, 50, 255};
  if (level >= 3) {  // barn on the left
    c.Fill(2, 30, 17, 46, Shade(wall, -0.15f));
    for (int y = 22; y <= 30; ++y) c.Fill(10 - (y - 22), y, 10 + (y - 22) - 1, y, Shade(roof, -0.25f));
    c.Fill(7, 36, 12, 46, kWood);
  }
  if (level >= 4) {  // watch tower on the right
    c.Fill(50, 10, 60, 46, kStone);
    for (int x = 50; x <= 60; x += 3) c.Fill(x, 6, x + 1, 9, kStone);
    c.Fill(54, 20, 56, 26, Rgba{40, 40, 50, 255});
  }
  c.Fill(18, 22, 47, 46, level >= 2 ? Shade(wall, 0.05f) : wall);
  // Drawn after the barn and the hut's walls, because it covers the feet of both.
  if (level >= 2) c.Fill(16, 42, 49, 46, kStone);  // stone base
  for (int y = 4; y <= 22; ++y) {
    int half = (y - 4) * 16 / 18;
    c.Fill(32 - half, y, 33 + half, y, (y % 3 == 0) ? Shade(roof, -0.2f) : roof);
  }
  c.Fill(29, 32, 36, 46, kWood);  // door
  c.Fill(21, 27, 26, 32, Rgba{120, 190, 240, 255});
  c.Fill(39, 27, 44, 32, Rgba{120, 190, 240, 255});
  if (level >= 5) {  // golden banner over the roof
    // The pole overlaps the roof's top rows 4 to 6, so it has to follow the roof.
    c.Fill(33, 0, 33, 6, kWood);
    c.Fill(34, 0, 40, 3, kGold);
  }
  c.Outline();
  return c;
}

Canvas Coin() {
  Canvas c(16, 16);
  c.Ellipse(8, 8, 7, 7, Shade(kGold, -0.25f));
  c.Ellipse(8, 8, 5.5f, 5.5f, kGold);
  c.Fill(7, 4, 8, 11, Shade(kGold, -0.3f));
  c.Fill(5, 5, 5, 6, Rgba{255, 250, 200, 255});
  c.Outline();
  return c;
}

Canvas Gem() {
  Canvas c(16, 16);
  constexpr Rgba green{60, 220, 140, 255};
  for (int y = 2; y <= 14; ++y) {
    // Widens by one pixel a side down to row 6, then narrows to the point. Row 2 spans columns 5
    // to 10, row 6 spans 1 to 14 and row 13 only 7 and 8.
    int half = y <= 6 ? 3 + (y - 2) : 7 - (y - 6) * 7 / 8;
    c.Fill(8 - half, y, 7 + half, y, y <= 6 ? Shade(green, 0.3f) : green);
  }
  c.Line(8, 3, 5, 6, Rgba{230, 255, 240, 255});
  c.Outline();
  return c;
}

// Calls draw with 0 to n - 1 and keeps the pictures in that order, which is the order of the
// animation.
std::vector<Canvas> Frames(int n, Canvas (*draw)(int)) {
  std::vector<Canvas> out;
  for (int f = 0; f < n; ++f) out.push_back(draw(f));
  return out;
}

}  // namespace

void GenerateProps() {
  for (int tier = 0; tier < kWallTiers; ++tier) AddSheet(WallSheet(tier).c_str(), {Wall(tier)});
  AddSheet(kArrow, {Arrow()}, 16.0f, {0.5f, 0.5f});
  AddSheet(kMagicBolt, Frames(4, Bolt), 16.0f, {0.5f, 0.5f});
  // 0.1 of the 24-pixel width is 2.4, which falls on the pole in columns 2 and 3 rather than on
  // the middle of the cloth.
  AddSheet(kFlag, Frames(4, Flag), 16.0f, {0.1f, 0.0f});
  AddSheet(kHouse, {House()});
  // Must run before GenerateMap, which finds these sheets and copies their pixels; without them
  // its markers show only the plate and stars.
  for (int level = 1; level <= kColonyLevels; ++level) AddSheet(ColonySheet(level).c_str(), {Colony(level)});
  AddSheet(kCoin, {Coin()}, 16.0f, {0.5f, 0.5f});
  AddSheet(kGem, {Gem()}, 16.0f, {0.5f, 0.5f});
}

}  // namespace art
