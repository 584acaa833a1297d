#pragma once
// Where the lines of a label go: wrapped at the rect's width and drawn at the largest size, up to
// the label's font size, at which every line fits the rect in width and height. A text that does
// not fit even at the smallest size is drawn at that size.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class TextMeasure;

/// A label laid out in a rect of a given size.
struct TextFit {
  /// One drawn line, placed relative to the rect's top-left corner.
  struct Line {
    std::string text;  // the characters of the line
    Rect rect;         // where its glyphs are drawn
  };
  int fontSize = 0;          // the size drawn at
  float lineHeight = 0;      // distance between the lines' tops
  std::vector<Line> lines;   // in order; empty paragraphs are lines without width
  Rect extent;               // the union of the lines that have glyphs, relative to the rect
  bool fits = true;          // every line lies inside the rect
};

/// Lays labels out through a TextMeasure and keeps the layouts it made.
class TextLayout {
 public:
  /// The smallest size a label is shrunk to (smaller labels keep their own size).
  static constexpr int kMinFontSize = 16;

  explicit TextLayout(TextMeasure& measure) : measure_(measure) {}

  /// The layout of `t` in a rect of `size` (width, height); valid until the next call.
  const TextFit& Fit(const Text& t, Vec2 size);
  /// The layout of `text` at most at `maxSize` in a rect of `size`; valid until the next call.
  const TextFit& Fit(const std::string& text, int maxSize, bool bold, bool wrap, float lineSpacing,
                     TextAnchor alignment, Vec2 size);

  /// The smallest size a label of font size `fontSize` may be drawn at.
  static int FloorOf(int fontSize) { return fontSize < kMinFontSize ? fontSize : kMinFontSize; }

 private:
  using Key = std::tuple<std::string, int, bool, bool, float, int, int, int>;
  TextFit At(const std::string& text, int fontSize, bool bold, bool wrap, float lineSpacing, TextAnchor alignment,
             Vec2 size);
  std::vector<std::string> Wrap(const std::string& text, int fontSize, bool bold, int width);
  int Width(const std::string& line, int fontSize, bool bold, int* height);

  TextMeasure& measure_;           // the presentation's fonts
  std::map<Key, TextFit> fits_;    // layouts made so far
};

}  // namespace engine::ui
