#pragma once
// The world map's land: where its numbered points stand, how far its camera pans, and the ground
// under every place it can show (sea, beach, grass, dirt roads), with the forests and hills that
// stand on the grass. The art draws the map from it at start-up as a row of large tiles.
#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace art {

class MapTerrain {
 public:
  /// The map's points, numbered 1 to 199: one for every colony slot of the save record.
  static constexpr int kPoints = 199;
  /// What the map camera shows: 10 world units from bottom to top, 16:9, centred on y 0.
  static constexpr float kViewHeight = 10.0f;
  static constexpr float kViewWidth = kViewHeight * 16.0f / 9.0f;
  /// The ground's resolution in the drawn tiles.
  static constexpr float kPixelsPerUnit = 16.0f;
  /// One tile's size in world units.
  static constexpr float kTileWidth = 16.0f;
  static constexpr float kTileHeight = 11.0f;

  enum class Ground { Sea, Beach, Grass, Road };

  /// A tree or a hill: its foot's centre and the half width and height it covers on the ground.
  struct Feature {
    engine::Vec2 at;
    engine::Vec2 half;
  };

  /// Classifies the whole map once (some hundredths of a second).
  MapTerrain();

  /// World place of point `number` (1 to kPoints): a zigzag from west to east.
  static engine::Vec2 PointPlace(int number);
  /// The part of the map that point `number`'s marker covers (its flag or its colony), with the
  /// point itself at kMarkerFoot from the box's top-left corner.
  static engine::Rect MarkerBox(int number);
  static constexpr engine::Vec2 kMarkerFoot{0.65f, 1.05f};
  /// The lowest and highest camera x: at the left point 1 stands in view with the western sea
  /// beyond it, at the right the last point with the eastern sea.
  static std::array<float, 2> CameraLimits();
  /// The drawn area: everything the camera shows at either limit, and a little more.
  static engine::Rect Bounds();
  /// The tiles that cover Bounds(), west to east.
  static int TileCount();
  static std::string TileSheet(int index);       // "map/terrain<index>"
  static engine::Vec2 TileCentre(int index);

  /// How far the centre of cell (column, row) lies inland from the nearest coast, in world units;
  /// negative out at sea.
  float InlandAt(int column, int row) const;
  /// The ground at a world point; outside Bounds() it is sea.
  Ground GroundAt(engine::Vec2 world) const;
  /// How many ground cells lie from the west edge of Bounds() to the east, and from its foot up.
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// The ground of cell (column, row), row 0 at the top; sea outside.
  Ground Cell(int column, int row) const;
  /// The world centre of cell (column, row).
  engine::Vec2 CellCentre(int column, int row) const;

  const std::vector<Feature>& trees() const { return trees_; }
  const std::vector<Feature>& hills() const { return hills_; }

 private:
  void ClassifyCoast();
  void DrawRoads();
  void PlaceHills();
  void PlaceForests();
  /// Whether `f` stands on grass only, clear of the roads, the beach and every point's marker.
  bool Free(const Feature& f, float clearance) const;
  void Stamp(engine::Vec2 world, float radius, Ground g);

  engine::Rect bounds_ = Bounds();
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Ground> cells_;     // row-major, top row first
  std::vector<float> south_;      // the southern coast's y above each column
  std::vector<float> west_;       // the western and eastern coasts' x in each row
  std::vector<float> east_;
  std::vector<Feature> trees_;    // in drawing order: farther (higher) ones first
  std::vector<Feature> hills_;
};

}  // namespace art
