#pragma once
// A list whose rows stand one under the other from its top.
#include "engine/Component.h"
#include "engine/Math.h"

namespace scenes {

/// Lays the shown children of its object out from the top, one row of `rowSize` under the other
/// with `gap` between them, and makes the object as tall as they are (so that a scroll view
/// around it scrolls them).
class StackedRows : public engine::Component {
 public:
  engine::Vec2 rowSize{100, 50};  // every row's size
  float gap = 0;                  // between two rows

  void Update() override;
};

}  // namespace scenes
