// The world map's land as it is drawn: the cities stand on land, the roads lead from each point
// to the next, and the forests and hills keep off the roads and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "art/MapTerrain.h"

namespace {

using art::MapTerrain;
using Ground = MapTerrain::Ground;

// One terrain for every test: classifying the whole map takes a moment.
const MapTerrain& Terrain() {
  static const MapTerrain terrain;
  return terrain;
}

struct Cell {
  int column, row;
};

Cell CellAt(engine::Vec2 world) {
  engine::Rect b = MapTerrain::Bounds();
  return {static_cast<int>((world.x - b.x) * MapTerrain::kPixelsPerUnit),
          static_cast<int>((b.y + b.height - world.y) * MapTerrain::kPixelsPerUnit)};
}

// Whether road cells alone lead from point `from` to point `to` without leaving the stretch of
// map between them (so that no detour through another point counts).
bool RoadJoins(const MapTerrain& t, int from, int to) {
  Cell start = CellAt(MapTerrain::PointPlace(from)), goal = CellAt(MapTerrain::PointPlace(to));
  const int left = std::min(start.column, goal.column) - 8, right = std::max(start.column, goal.column) + 8;
  std::vector<bool> seen(static_cast<std::size_t>((right - left + 1) * t.rows()), false);
  std::deque<Cell> open{start};
  while (!open.empty()) {
    Cell c = open.front();
    open.pop_front();
    if (c.column < left || c.column > right || c.row < 0 || c.row >= t.rows()) continue;
    std::size_t i = static_cast<std::size_t>(c.row * (right - left + 1) + c.column - left);
    if (seen[i] || t.Cell(c.column, c.row) != Ground::Road) continue;
    seen[i] = true;
    if (c.column == goal.column && c.row == goal.row) return true;
    for (Cell n : {Cell{c.column + 1, c.row}, Cell{c.column - 1, c.row}, Cell{c.column, c.row + 1}, Cell{c.column, c.row - 1}})
      open.push_back(n);
  }
  return false;
}

TEST(MapTerrainTest, EveryCityStandsOnItsClearingAndItsMarkerOnLand) {
  const MapTerrain& t = Terrain();
  for (int p = 1; p <= MapTerrain::kPoints; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(t.GroundAt(MapTerrain::PointPlace(p)), Ground::Road);
    engine::Rect m = MapTerrain::MarkerBox(p);
    for (float y = m.y; y <= m.y + m.height; y += 0.05f)
      for (float x = m.x; x <= m.x + m.width; x += 0.05f) {
        Ground g = t.GroundAt({x, y});
        ASSERT_TRUE(g == Ground::Grass || g == Ground::Road) << "at " << x << ", " << y;
      }
  }
}

TEST(MapTerrainTest, ARoadLeadsFromEveryPointToTheNext) {
  const MapTerrain& t = Terrain();
  for (int p = 1; p < MapTerrain::kPoints; ++p) EXPECT_TRUE(RoadJoins(t, p, p + 1)) << p << " to " << p + 1;
}

TEST(MapTerrainTest, ForestsAndHillsStandOnGrassAlongTheWholeMap) {
  const MapTerrain& t = Terrain();
  std::vector<MapTerrain::Feature> features = t.trees();
  features.insert(features.end(), t.hills().begin(), t.hills().end());
  for (const MapTerrain::Feature& f : features) {
    for (float y = f.at.y - f.half.y; y <= f.at.y + f.half.y; y += 1.0f / MapTerrain::kPixelsPerUnit)
      for (float x = f.at.x - f.half.x; x <= f.at.x + f.half.x; x += 1.0f / MapTerrain::kPixelsPerUnit)
        ASSERT_EQ(t.GroundAt({x, y}), Ground::Grass) << "a feature at " << f.at.x << ", " << f.at.y;
    for (int p = 1; p <= MapTerrain::kPoints; ++p) {
      engine::Rect m = MapTerrain::MarkerBox(p);
      ASSERT_FALSE(f.at.x + f.half.x > m.x && f.at.x - f.half.x < m.x + m.width && f.at.y + f.half.y > m.y &&
                   f.at.y - f.half.y < m.y + m.height)
          << "a feature at " << f.at.x << ", " << f.at.y << " covers point " << p;
    }
  }
  // Every screen of the map has its trees, and a hill stands at least every other screen.
  const std::array<float, 2> limits = MapTerrain::CameraLimits();
  for (float x = limits[0]; x <= limits[1]; x += MapTerrain::kViewWidth) {
    auto inView = [x](const MapTerrain::Feature& f) { return std::fabs(f.at.x - x) < MapTerrain::kViewWidth / 2; };
    auto inTwo = [x](const MapTerrain::Feature& f) { return std::fabs(f.at.x - x) < MapTerrain::kViewWidth; };
    EXPECT_GE(std::count_if(t.trees().begin(), t.trees().end(), inView), 10) << "at camera x " << x;
    EXPECT_GE(std::count_if(t.hills().begin(), t.hills().end(), inTwo), 1) << "at camera x " << x;
  }
}

}  // namespace
