#pragma once
// Keeps a UI widget over a point of the world, so that map widgets follow the camera.
#include "engine/Component.h"
#include "engine/Math.h"

namespace scenes {

/// Each frame, moves the widget's anchored position to the canvas point where the main camera
/// shows `world`. The widget must be placed with anchor and pivot at the top-left of a root canvas.
class WorldAnchor : public engine::Component {
 public:
  engine::Vec2 world{};  // the world point the widget stays on

  void Start() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
};

}  // namespace scenes
