// The world map: its ground in large tiles (sea with waves, a foaming shore, beaches, grass, dirt
// roads, hills and forests), the city flag and the colony markers.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Generators.h"
#include "art/Art.h"
#include "art/Canvas.h"
#include "art/MapMarkers.h"
#include "art/MapTerrain.h"

namespace art {

namespace {

using Ground = MapTerrain::Ground;

constexpr Rgba kDeepSea{38, 92, 160, 255};
constexpr Rgba kShallowSea{86, 160, 205, 255};
constexpr Rgba kFoam{226, 240, 246, 255};
constexpr Rgba kWave{170, 212, 236, 255};
constexpr Rgba kSand{232, 212, 158, 255};
constexpr Rgba kGrass{104, 168, 76, 255};
constexpr Rgba kDirt{178, 138, 90, 255};
constexpr Rgba kDirtEdge{140, 104, 66, 255};
constexpr Rgba kLeaf{52, 120, 58, 255};
constexpr Rgba kTrunk{104, 70, 42, 255};
constexpr Rgba kHillSide{128, 160, 88, 255};
constexpr Rgba kRock{150, 138, 112, 255};
constexpr Rgba kGold{245, 200, 60, 255};

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto ch = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return Rgba{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
}

// A fixed noise value 0..1 of a cell, the same on every run.
float Hash(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Smooth noise 0..1 over cells `size` apart: the grass's lighter and darker patches.
float Patches(int x, int y, int size) {
  int gx = x / size, gy = y / size;
  float fx = static_cast<float>(x % size) / static_cast<float>(size), fy = static_cast<float>(y % size) / static_cast<float>(size);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float top = Hash(gx, gy, 7) + (Hash(gx + 1, gy, 7) - Hash(gx, gy, 7)) * fx;
  float bottom = Hash(gx, gy + 1, 7) + (Hash(gx + 1, gy + 1, 7) - Hash(gx, gy + 1, 7)) * fx;
  return top + (bottom - top) * fy;
}

bool IsRoad(const MapTerrain& t, int c, int r) { return t.Cell(c, r) == Ground::Road; }

Rgba GroundColour(const MapTerrain& t, int c, int r) {
  float speck = Hash(c, r, 1);
  switch (t.Cell(c, r)) {
    case Ground::Sea: {
      float out = -t.InlandAt(c, r);
      if (out < 1.0f / MapTerrain::kPixelsPerUnit) return kFoam;  // the surf along the shore
      Rgba sea = Mix(kShallowSea, kDeepSea, out / 1.6f);
      return Shade(sea, (speck - 0.5f) * 0.06f);
    }
    case Ground::Beach: return speck > 0.9f ? Shade(kSand, -0.1f) : kSand;
    case Ground::Grass: {
      Rgba g = Shade(kGrass, (Patches(c, r, 24) - 0.5f) * 0.22f);
      if (speck > 0.96f) return Shade(g, -0.18f);  // tufts
      if (speck < 0.0015f) return Rgba{240, 230, 120, 255};  // a flower
      return g;
    }
    case Ground::Road: {
      bool edge = !IsRoad(t, c - 1, r) || !IsRoad(t, c + 1, r) || !IsRoad(t, c, r - 1) || !IsRoad(t, c, r + 1);
      if (edge) return kDirtEdge;
      return speck > 0.93f ? Shade(kDirt, -0.12f) : kDirt;
    }
  }
  return kGrass;
}

// Short crests on the open sea, on a loose grid.
void DrawWaves(const MapTerrain& t, Canvas& c) {
  constexpr int kGridX = 18, kGridY = 14;
  for (int gy = 0; gy * kGridY < t.rows(); ++gy)
    for (int gx = 0; gx * kGridX < t.columns(); ++gx) {
      if (Hash(gx, gy, 3) > 0.7f) continue;
      int x = gx * kGridX + static_cast<int>(Hash(gx, gy, 4) * 10.0f);
      int y = gy * kGridY + static_cast<int>(Hash(gx, gy, 5) * 8.0f);
      if (t.InlandAt(x + 2, y) > -0.6f) continue;
      c.Set(x, y, kWave);
      c.Fill(x + 1, y + 1, x + 3, y + 1, kWave);
      c.Set(x + 4, y, kWave);
    }
}

// The drawn box of a feature, in cells of the canvas.
struct Box {
  int x0, y0, x1, y1;
};
Box CellsOf(const MapTerrain::Feature& f) {
  engine::Rect b = MapTerrain::Bounds();
  auto col = [&](float x) { return static_cast<int>(std::lround((x - b.x) * MapTerrain::kPixelsPerUnit)); };
  auto row = [&](float y) { return static_cast<int>(std::lround((b.y + b.height - y) * MapTerrain::kPixelsPerUnit)); };
  return {col(f.at.x - f.half.x), row(f.at.y + f.half.y), col(f.at.x + f.half.x), row(f.at.y - f.half.y)};
}

// A rounded hill lit from the north-west, in three shades of grass and a rocky crown.
void DrawHill(Canvas& c, const MapTerrain::Feature& f) {
  Box b = CellsOf(f);
  int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  Canvas hill(w + 2, h + 2);
  float cx = static_cast<float>(w) / 2.0f + 1.0f, base = static_cast<float>(h) + 1.0f;
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      float dx = (static_cast<float>(x) + 0.5f - cx) / (static_cast<float>(w) / 2.0f);
      float dy = (base - static_cast<float>(y) - 0.5f) / static_cast<float>(h);
      float r2 = dx * dx + dy * dy;
      if (r2 > 1.0f) continue;
      // The dome's slope faces the light by -dx (west) and dy (up).
      float light = -0.6f * dx + 0.5f * dy + 0.35f * std::sqrt(1.0f - r2);
      Rgba side = light > 0.45f ? Shade(kHillSide, 0.15f) : light > 0.05f ? kHillSide : Shade(kHillSide, -0.22f);
      if (dy > 0.7f) side = light > 0.3f ? Shade(kRock, 0.12f) : kRock;
      hill.Set(x, y, side);
    }
  hill.Outline(Shade(kHillSide, -0.55f));
  c.Paste(hill, b.x0 - 1, b.y0 - 1);
}

// A round-topped tree with its shadow on the grass.
void DrawTree(Canvas& c, const MapTerrain::Feature& f, int index) {
  Box b = CellsOf(f);
  int w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
  for (int x = b.x0 + 1; x <= b.x1 + 1; ++x) {  // the shadow falls to the east, at the foot
    c.Set(x, b.y1, Shade(c.At(x, b.y1), -0.3f));
    c.Set(x + 1, b.y1 - 1, Shade(c.At(x + 1, b.y1 - 1), -0.3f));
  }
  Canvas tree(w + 2, h + 2);
  float rx = static_cast<float>(w) / 2.0f, cx = rx + 1.0f;
  float ry = static_cast<float>(h) * 0.36f, cy = ry + 1.0f;
  Rgba leaf = Shade(kLeaf, (Hash(index, 0, 9) - 0.5f) * 0.3f);
  tree.Fill(static_cast<int>(cx) - 1, static_cast<int>(cy), static_cast<int>(cx), h, kTrunk);
  tree.Ellipse(cx, cy, rx, ry * 1.15f, leaf);
  tree.Ellipse(cx - rx * 0.3f, cy - ry * 0.3f, rx * 0.45f, ry * 0.45f, Shade(leaf, 0.2f));
  tree.Outline(Shade(leaf, -0.6f));
  c.Paste(tree, b.x0 - 1, b.y0 - 1);
}

void GenerateTerrainTiles() {
  MapTerrain t;
  Canvas map(t.columns(), t.rows());
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.columns(); ++c) map.Set(c, r, GroundColour(t, c, r));
  DrawWaves(t, map);
  for (const MapTerrain::Feature& hill : t.hills()) DrawHill(map, hill);
  for (std::size_t i = 0; i < t.trees().size(); ++i) DrawTree(map, t.trees()[i], static_cast<int>(i));

  const int tileWidth = static_cast<int>(MapTerrain::kTileWidth * MapTerrain::kPixelsPerUnit);
  for (int i = 0; i < MapTerrain::TileCount(); ++i) {
    Canvas tile(tileWidth, t.rows());
    for (int r = 0; r < t.rows(); ++r)
      for (int c = 0; c < tileWidth; ++c) tile.Set(c, r, map.At(i * tileWidth + c, r));
    AddSheet(MapTerrain::TileSheet(i).c_str(), {tile}, MapTerrain::kPixelsPerUnit, {0.5f, 0.5f});
  }
}

// A city's flag 36 x 40 on a cairn of stones, its plain red cloth framed in gold so that the
// city's number reads on it.
Canvas CityFlag() {
  constexpr int kWidth = 36;
  Canvas c(kWidth, 40);
  c.Fill(5, 2, 6, 37, Rgba{110, 80, 50, 255});
  c.Ellipse(5.5f, 2, 1.6f, 1.6f, kGold);
  const int x0 = static_cast<int>(std::lround(kCityFlagCloth[0] * kWidth)), y0 = static_cast<int>(std::lround(kCityFlagCloth[1] * 40));
  const int x1 = x0 + static_cast<int>(std::lround(kCityFlagCloth[2] * kWidth)) - 1;
  const int y1 = y0 + static_cast<int>(std::lround(kCityFlagCloth[3] * 40)) - 1;
  c.Fill(x0, y0, x1, y1, kGold);
  c.Fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, Rgba{160, 34, 40, 255});
  c.Fill(x1 - 2, y1, x1, y1 + 1, Rgba{160, 34, 40, 255});  // a swallowtail's tip
  c.Ellipse(6, 38, 5, 2.5f, Rgba{140, 135, 130, 255});
  c.Ellipse(4, 37, 2, 1.5f, Rgba{170, 165, 160, 255});
  c.Outline();
  return c;
}

// One star 9 x 9 at (x, y): lit gold or dark.
void Star(Canvas& c, int x, int y, bool lit) {
  static constexpr const char* kShape[9] = {"....#....", "...###...", "...###...", "#########", ".#######.",
                                            "..#####..", "..##.##..", ".##...##.", ".#.....#."};
  const Rgba colour = lit ? kGold : Rgba{84, 74, 88, 255};
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 9; ++k)
      if (kShape[r][k] == '#') c.Set(x + k, y + r, colour);
}

// A colony's house of `level` over a dark plate with five stars, `level` of them lit.
Canvas ColonyMarker(int level) {
  const engine::SpriteSheet* house = engine::SpriteLibrary::Find(ColonySheet(level));
  Canvas c(64, 62);
  if (house)
    for (int y = 0; y < house->frameHeight && y < 48; ++y)
      for (int x = 0; x < house->frameWidth && x < 64; ++x) {
        std::uint32_t p = house->Pixel(0, x, y);
        c.Set(x, y, Rgba{static_cast<std::uint8_t>(p >> 24), static_cast<std::uint8_t>(p >> 16),
                         static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
      }
  c.Fill(3, 50, 60, 60, Rgba{46, 38, 54, 255});
  for (int s = 0; s < kColonyLevels; ++s) Star(c, 5 + s * 11, 51, s < level);
  c.Outline();
  return c;
}

}  // namespace

std::string MapColonySheet(int level) { return "map/colony" + std::to_string(std::clamp(level, 1, kColonyLevels)); }

void GenerateMap() {
  GenerateTerrainTiles();
  AddSheet(kCityFlag, {CityFlag()}, 16.0f, {6.0f / 36.0f, 0.0f});
  for (int level = 1; level <= kColonyLevels; ++level) AddSheet(MapColonySheet(level).c_str(), {ColonyMarker(level)});
}

}  // namespace art
