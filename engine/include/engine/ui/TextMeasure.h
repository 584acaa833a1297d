#pragma once
// How wide and tall a line of text is drawn. The engine lays labels out with it; the presentation
// fills it with its fonts.
#include <string>

namespace engine::ui {

/// Measures single lines of text in canvas pixels.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// The drawn width and height of one line of `text` (UTF-8) at `pixelSize`; false when it
  /// cannot be measured (no font).
  virtual bool Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) = 0;
};

}  // namespace engine::ui
