#pragma once
// The layout and text of one step of the guide.
#include <string>

#include "engine/Math.h"

/// Where one step of the guide puts its pieces, in canvas pixels from the top-left corner of the
/// overlay (y down), each the middle of its piece, and the step's text.
struct TutorialData {
  engine::Vec2 AroowPos;       // the arrow's middle
  float ArrowRotation = 0;     // the arrow's turn in degrees, counter-clockwise; 0 points down
  engine::Vec2 PanelPos;       // the text panel's middle
  engine::Vec2 ButtonPos;      // the middle of the overlay button, over the control to use
  std::string Txt;             // the English text of the step (a localisation key)
  engine::Vec2 ButtonSize{200, 100};  // the overlay button's size: that of the control it covers
};
