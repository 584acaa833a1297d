#include "art/MapTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

namespace {

using engine::Vec2;

// The points walk from west to east along a zigzag of four rows.
constexpr float kFirstPointX = -6.0f;
constexpr float kPointStep = 2.2f;
constexpr std::array<float, 4> kPointRows{1.8f, -1.0f, 2.6f, -2.4f};
// At either camera limit the view reaches this far past the end point: the coast and some sea.
constexpr float kEndView = 5.0f;
// The coasts: the western and eastern seas lie this far beyond the end points, the southern sea
// below kSouthCoast; the beach is kBeach wide.
constexpr float kEndCoast = 2.4f;
constexpr float kSouthCoast = -4.1f;
constexpr float kBeach = 0.3f;
// Roads and the clearing of trodden dirt where a city stands.
constexpr float kRoadRadius = 0.14f;
constexpr float kClearing = 0.45f;
constexpr float kRoadBend = 0.3f;             // how far a road swings off the straight line
// A point's marker (flag or colony): the flag's pole and the colony's door stand on the point.
constexpr Vec2 kMarkerSize{1.6f, 1.4f};

constexpr float kPi = 3.14159265f;

float LastPointX() { return kFirstPointX + kPointStep * static_cast<float>(MapTerrain::kPoints - 1); }

// The coast lines, wavy so that they look drawn by hand.
float WestCoast(float y) { return kFirstPointX - kEndCoast + 0.35f * std::sin(1.3f * y + 0.5f) + 0.15f * std::sin(3.1f * y); }
float EastCoast(float y) { return LastPointX() + kEndCoast + 0.35f * std::sin(1.1f * y + 2.0f) + 0.15f * std::sin(2.7f * y); }
float SouthCoast(float x) {
  float bays = std::pow(std::max(0.0f, std::sin(0.23f * x + 1.0f)), 3.0f);  // a bay now and then
  return kSouthCoast + 0.22f * std::sin(0.7f * x) + 0.12f * std::sin(1.9f * x + 1.0f) + 0.45f * bays;
}

// A small fixed random stream: the map looks the same on every run and takes nothing from the
// game's own random numbers.
// The smaller of two distances from the coast, with the corner where two coasts meet rounded.
float RoundedMin(float a, float b) {
  constexpr float kCorner = 1.5f;
  if (a < kCorner && b < kCorner) return kCorner - std::hypot(kCorner - a, kCorner - b);
  return std::min(a, b);
}

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : s_(seed) {}
  float Next() {  // 0..1
    s_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = s_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t s_;
};

bool Overlaps(const MapTerrain::Feature& a, const MapTerrain::Feature& b) {
  return std::fabs(a.at.x - b.at.x) < a.half.x + b.half.x && std::fabs(a.at.y - b.at.y) < a.half.y + b.half.y;
}

}  // namespace

Vec2 MapTerrain::PointPlace(int number) {
  int index = std::clamp(number, 1, kPoints) - 1;
  return {kFirstPointX + kPointStep * static_cast<float>(index),
          kPointRows[static_cast<std::size_t>(index) % kPointRows.size()]};
}

engine::Rect MapTerrain::MarkerBox(int number) {
  Vec2 at = PointPlace(number);
  return {at.x - kMarkerFoot.x, at.y + kMarkerFoot.y - kMarkerSize.y, kMarkerSize.x, kMarkerSize.y};
}

std::array<float, 2> MapTerrain::CameraLimits() {
  return {kFirstPointX - kEndView + kViewWidth / 2.0f, LastPointX() + kEndView - kViewWidth / 2.0f};
}

engine::Rect MapTerrain::Bounds() {
  std::array<float, 2> limits = CameraLimits();
  float left = limits[0] - kViewWidth / 2.0f - 0.5f;
  float width = limits[1] - limits[0] + kViewWidth + 1.0f;
  width = std::ceil(width / kTileWidth) * kTileWidth;
  return {left, -kTileHeight / 2.0f, width, kTileHeight};
}

int MapTerrain::TileCount() { return static_cast<int>(std::lround(Bounds().width / kTileWidth)); }

std::string MapTerrain::TileSheet(int index) { return "map/terrain" + std::to_string(index); }

Vec2 MapTerrain::TileCentre(int index) {
  engine::Rect b = Bounds();
  return {b.x + kTileWidth * (static_cast<float>(index) + 0.5f), b.y + b.height / 2.0f};
}

MapTerrain::MapTerrain() {
  const engine::Rect& b = bounds_;
  columns_ = static_cast<int>(std::lround(b.width * kPixelsPerUnit));
  rows_ = static_cast<int>(std::lround(b.height * kPixelsPerUnit));
  cells_.assign(static_cast<std::size_t>(columns_ * rows_), Ground::Sea);
  ClassifyCoast();
  DrawRoads();
  PlaceHills();
  PlaceForests();
}

MapTerrain::Ground MapTerrain::Cell(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return Ground::Sea;
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

Vec2 MapTerrain::CellCentre(int column, int row) const {
  const engine::Rect& b = bounds_;
  return {b.x + (static_cast<float>(column) + 0.5f) / kPixelsPerUnit,
          b.y + b.height - (static_cast<float>(row) + 0.5f) / kPixelsPerUnit};
}

MapTerrain::Ground MapTerrain::GroundAt(Vec2 world) const {
  const engine::Rect& b = bounds_;
  int column = static_cast<int>(std::floor((world.x - b.x) * kPixelsPerUnit));
  int row = static_cast<int>(std::floor((b.y + b.height - world.y) * kPixelsPerUnit));
  return Cell(column, row);
}

float MapTerrain::InlandAt(int column, int row) const {
  column = std::clamp(column, 0, columns_ - 1);
  row = std::clamp(row, 0, rows_ - 1);
  Vec2 p = CellCentre(column, row);
  const std::size_t c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  float south = p.y - south_[c];
  return std::min(RoundedMin(p.x - west_[r], south), RoundedMin(east_[r] - p.x, south));
}

void MapTerrain::ClassifyCoast() {
  for (int column = 0; column < columns_; ++column) south_.push_back(SouthCoast(CellCentre(column, 0).x));
  for (int row = 0; row < rows_; ++row) {
    west_.push_back(WestCoast(CellCentre(0, row).y));
    east_.push_back(EastCoast(CellCentre(0, row).y));
  }
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      float inland = InlandAt(column, row);
      cells_[static_cast<std::size_t>(row * columns_ + column)] =
          inland < 0.0f ? Ground::Sea : inland < kBeach ? Ground::Beach : Ground::Grass;
    }
}

void MapTerrain::Stamp(Vec2 world, float radius, Ground g) {
  const engine::Rect& b = bounds_;
  int c0 = static_cast<int>(std::floor((world.x - radius - b.x) * kPixelsPerUnit));
  int c1 = static_cast<int>(std::ceil((world.x + radius - b.x) * kPixelsPerUnit));
  int r0 = static_cast<int>(std::floor((b.y + b.height - world.y - radius) * kPixelsPerUnit));
  int r1 = static_cast<int>(std::ceil((b.y + b.height - world.y + radius) * kPixelsPerUnit));
  for (int row = std::max(r0, 0); row <= std::min(r1, rows_ - 1); ++row)
    for (int column = std::max(c0, 0); column <= std::min(c1, columns_ - 1); ++column)
      if ((CellCentre(column, row) - world).SqrMagnitude() <= radius * radius)
        cells_[static_cast<std::size_t>(row * columns_ + column)] = g;
}

void MapTerrain::DrawRoads() {
  for (int p = 1; p <= kPoints; ++p) Stamp(PointPlace(p), kClearing, Ground::Road);
  // Each road leaves one point for the next and swings a little to one side, in turns.
  for (int p = 1; p < kPoints; ++p) {
    Vec2 a = PointPlace(p), d = PointPlace(p + 1) - a;
    Vec2 normal = Vec2{-d.y, d.x}.Normalized() * (p % 2 == 0 ? kRoadBend : -kRoadBend);
    int steps = static_cast<int>(d.Magnitude() * kPixelsPerUnit);  // a stamp every cell
    for (int s = 0; s <= steps; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(steps);
      Stamp(a + d * t + normal * std::sin(kPi * t), kRoadRadius, Ground::Road);
    }
  }
}

bool MapTerrain::Free(const Feature& f, float clearance) const {
  // Only the points within a few steps can reach the feature.
  int nearest = static_cast<int>(std::lround((f.at.x - kFirstPointX) / kPointStep)) + 1;
  for (int p = std::max(1, nearest - 2); p <= std::min(kPoints, nearest + 2); ++p) {
    engine::Rect m = MarkerBox(p);
    Feature marker{{m.x + m.width / 2, m.y + m.height / 2}, {m.width / 2 + clearance, m.height / 2 + clearance}};
    if (Overlaps(f, marker)) return false;
  }
  float step = 1.0f / kPixelsPerUnit;
  for (float y = f.at.y - f.half.y - clearance; y <= f.at.y + f.half.y + clearance; y += step)
    for (float x = f.at.x - f.half.x - clearance; x <= f.at.x + f.half.x + clearance; x += step)
      if (GroundAt({x, y}) != Ground::Grass) return false;
  return true;
}

void MapTerrain::PlaceHills() {
  Dice dice(11);
  engine::Rect b = Bounds();
  // Hills stand in a loose chain along the north edge and now and then between the roads.
  for (float x = b.x + 1.0f; x < b.x + b.width - 1.0f; x += 1.7f) {
    for (float band : {3.9f, 0.4f, -3.1f}) {
      if (dice.Next() > (band > 3.0f ? 0.85f : 0.5f)) continue;
      Feature hill{{x + dice.Range(-0.5f, 0.5f), band + dice.Range(-0.3f, 0.3f)},
                   {dice.Range(0.6f, 1.0f), dice.Range(0.35f, 0.55f)}};
      if (Free(hill, 0.15f)) hills_.push_back(hill);
    }
  }
}

void MapTerrain::PlaceForests() {
  Dice dice(23);
  engine::Rect b = Bounds();
  for (float x = b.x + 1.0f; x < b.x + b.width - 1.0f; x += 2.3f) {
    for (float band : {3.6f, 0.5f, -3.2f}) {
      if (dice.Next() > 0.75f) continue;
      Vec2 centre{x + dice.Range(-0.8f, 0.8f), band + dice.Range(-0.7f, 0.7f)};
      int count = 5 + static_cast<int>(dice.Next() * 8.0f);
      for (int i = 0; i < count; ++i) {
        float angle = dice.Range(0.0f, 2.0f * kPi), reach = 0.9f * std::sqrt(dice.Next());
        Feature tree{{centre.x + std::cos(angle) * reach * 1.3f, centre.y + std::sin(angle) * reach * 0.8f},
                     {dice.Range(0.2f, 0.28f), dice.Range(0.28f, 0.36f)}};
        bool onHill = std::any_of(hills_.begin(), hills_.end(), [&](const Feature& h) { return Overlaps(tree, h); });
        if (!onHill && Free(tree, 0.04f)) trees_.push_back(tree);
      }
    }
  }
  // Farther trees are drawn first, so that the nearer ones stand in front of them.
  std::stable_sort(trees_.begin(), trees_.end(), [](const Feature& a, const Feature& b) { return a.at.y > b.at.y; });
}

}  // namespace art
