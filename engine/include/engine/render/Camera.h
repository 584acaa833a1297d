#pragma once
// The orthographic 2D camera: it looks at its object's position and shows `orthographicSize`
// world units above and below it on the 1920x1080 reference canvas.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kCanvasWidth = 1920.0f;   // reference canvas, pixels
  static constexpr float kCanvasHeight = 1080.0f;  // reference canvas, pixels

  /// The first active and enabled camera of the current world, or nullptr.
  static Camera* main();

  /// Canvas pixels per world unit.
  float pixelsPerUnit() const { return kCanvasHeight / (2.0f * orthographicSize); }
  /// Half the width and height of the view in world units.
  Vec2 halfExtents() const;
  /// A world point on the reference canvas (origin top-left, y down).
  Vec2 WorldToScreen(Vec3 world) const;
  /// A canvas point in the world, at depth 0.
  Vec3 ScreenToWorld(Vec2 canvas) const;

  float orthographicSize = 5.0f;                      // half the view height, world units (> 0)
  Color backgroundColor = Color::Rgb(40, 44, 60);     // fills the canvas before the world is drawn
};

}  // namespace engine
