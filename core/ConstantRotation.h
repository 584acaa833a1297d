#pragma once
// A steady spin (coins, glows, loading marks).
#include "engine/Component.h"
#include "engine/Math.h"

/// Turns its object about its own axes by `speed` degrees per second of game time. The world is
/// flat, so only the turn about z (in the picture's plane) shows; x and y are kept for scenes
/// that set all three.
class ConstantRotation : public engine::Component {
 public:
  engine::Vec3 speed{};  // degrees per second about x, y and z

  void Update() override;
};
