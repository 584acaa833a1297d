#pragma once
// A small bar in the world above a fighter or a wall that shows how much health is left.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class HealthBar : public Component {
 public:
  /// Sets the filled share, limited to 0..1.
  void SetFill(float f) { fill_ = Clamp01(f); }
  float fill() const { return fill_; }
  /// Whether the bar shows now: hidden when full and `hideWhenFull` is set.
  bool visible() const { return !(hideWhenFull && fill_ >= 1.0f); }
  /// The bar's centre in the world.
  Vec2 centre() const;

  Vec2 offset{0.0f, 1.2f};                  // centre relative to the object, world units
  Vec2 size{1.0f, 0.14f};                   // world units
  Color fillColor = Color::White();         // the health left
  Color backColor = Color::Black();         // the health lost
  bool hideWhenFull = false;                // unhurt fighters show no bar

 private:
  float fill_ = 1.0f;  // share of health left, 0..1
};

}  // namespace engine
