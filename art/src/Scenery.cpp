// The two sceneries of the battle field: sky, hills, trees and ground, normal and in winter.
#include <cmath>
#include <utility>

#include "Generators.h"
#include "art/Canvas.h"
#include "art/Screen.h"

namespace art {

namespace {

constexpr Rgba kBark{110, 75, 45, 255};
constexpr Rgba kSnow{240, 245, 250, 255};

Rgba Mix(Rgba a, Rgba b, float t) {
  auto ch = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return Rgba{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

// A sky from `top` to `bottom`, 4 x 64 pixels.
Canvas Sky(Rgba top, Rgba bottom) {
  Canvas c(4, 64);
  for (int y = 0; y < 64; ++y) c.Fill(0, y, 3, y, Mix(top, bottom, static_cast<float>(y) / 63.0f));
  return c;
}

// A row of rolling hills 160 x 40, snow-capped in winter.
Canvas Hills(Rgba near, Rgba far, bool snowy) {
  Canvas c(160, 40);
  for (int x = 0; x < 160; ++x) {
    const float fx = static_cast<float>(x);
    const int back = 14 + static_cast<int>(std::lround(6.0f * std::sin(fx * 0.06f) + 3.0f * std::sin(fx * 0.17f + 1.0f)));
    const int front = 24 + static_cast<int>(std::lround(5.0f * std::sin(fx * 0.045f + 2.0f) + 2.0f * std::sin(fx * 0.13f)));
    c.Fill(x, back, x, 39, far);
    c.Fill(x, front, x, 39, near);
    if (snowy) {
      c.Fill(x, back, x, back + 2, kSnow);
      c.Fill(x, front, x, front + 3, Shade(kSnow, -0.05f));
    }
  }
  return c;
}

// A leafy tree 24 x 40.
Canvas Tree() {
  Canvas c(24, 40);
  constexpr Rgba leaf{60, 140, 60, 255};
  c.Fill(10, 24, 13, 39, kBark);
  c.Ellipse(12, 14, 10, 10, leaf);
  c.Ellipse(8, 17, 6, 6, Shade(leaf, -0.15f));
  c.Ellipse(15, 10, 5, 5, Shade(leaf, 0.15f));
  c.Outline();
  return c;
}

// A bare winter tree 24 x 40 with snow on its branches.
Canvas BareTree() {
  Canvas c(24, 40);
  c.Fill(11, 14, 12, 39, kBark);
  c.Line(11, 26, 4, 16, kBark);
  c.Line(12, 22, 20, 12, kBark);
  c.Line(11, 18, 6, 8, kBark);
  c.Line(12, 16, 16, 5, kBark);
  c.Line(7, 19, 3, 18, kBark);
  c.Line(17, 15, 21, 16, kBark);
  for (auto [x, y] : {std::pair{4, 15}, {20, 11}, {6, 7}, {16, 4}, {11, 13}, {3, 17}, {21, 15}}) {
    c.Set(x, y, kSnow);
    c.Set(x + 1, y, kSnow);
  }
  c.Outline();
  return c;
}

// A ground band 32 x 16: grass over earth, or snow over frozen earth.
Canvas Ground(bool snowy) {
  Canvas c(32, 16);
  const Rgba top = snowy ? kSnow : Rgba{90, 160, 70, 255};
  const Rgba earth = snowy ? Rgba{150, 160, 175, 255} : Rgba{120, 90, 60, 255};
  c.Fill(0, 0, 31, 15, earth);
  c.Fill(0, 0, 31, 5, top);
  for (int x = 0; x < 32; x += 3) c.Set(x, 6 + (x * 7) % 3, top);  // a ragged edge
  for (int x = 1; x < 32; x += 7) c.Set(x, 10 + (x % 4), Shade(earth, -0.2f));  // stones
  return c;
}

}  // namespace

void GenerateScenery() {
  AddSheet(kSky, {Sky(Rgba{80, 140, 220, 255}, Rgba{180, 215, 240, 255})}, 16.0f, {0.5f, 0.5f});
  AddSheet(kWinterSky, {Sky(Rgba{120, 135, 160, 255}, Rgba{215, 222, 232, 255})}, 16.0f, {0.5f, 0.5f});
  AddSheet(kHills, {Hills(Rgba{70, 135, 60, 255}, Rgba{110, 160, 120, 255}, false)});
  AddSheet(kSnowHills, {Hills(Rgba{190, 200, 215, 255}, Rgba{160, 172, 192, 255}, true)});
  AddSheet(kTree, {Tree()});
  AddSheet(kBareTree, {BareTree()});
  AddSheet(kGrass, {Ground(false)}, 16.0f, {0.5f, 1.0f});
  AddSheet(kSnowGround, {Ground(true)}, 16.0f, {0.5f, 1.0f});
}

}  // namespace art
