#pragma once
// The look of one body part: a named tint.
#include <string>

#include "engine/Math.h"

namespace Pelmar::FigureRig {

/// A body part's material: the tint its renderer multiplies into the part's grey drawing.
struct Material {
  std::string name;                            // for the look tables and the log
  engine::Color color = engine::Color::White();  // the part's tint
};

}  // namespace Pelmar::FigureRig
