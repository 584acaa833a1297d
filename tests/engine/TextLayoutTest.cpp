/*
 * Checks how text is wrapped and shrunk to fit a rectangle, and that a repeated layout is answered
 * from a cache. `HalfWidthMeasure` stands in for real fonts with simple arithmetic, so expected
 * sizes can be worked out by hand, and it counts its calls. The first test compares size, lines
 * and extent over a table of labels; the second watches the call count to tell a cached answer
 * from a new layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasure.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Every byte is half the size wide, every line the size tall.
class HalfWidthMeasure : public TextMeasure {
 public:
  // The product is taken before the integer division, so odd sizes lose at most half a pixel for
  // the whole text: 14 bytes at size 28 are 196 wide, at size 29 they are 203.
  bool Measure(const std::string& text, int pixelSize, bool, int* width, int* height) override {
    ++calls;
    *width = static_cast<int>(text.size()) * pixelSize / 2;
    *height = pixelSize;
    return true;
  }
  int calls = 0;
};

// The edges count as inside, so a text that fills its rect exactly still fits.
bool Inside(const Rect& r, Vec2 size) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y;
}

TEST(TextLayoutTest, ATextTooLongForItsRectIsDrawnAtTheLargestSizeThatFits) {
  struct Case {
    const char* what;
    std::string text;
    int fontSize;
    bool wrap;
    Vec2 rect;
    int drawnSize;
    std::vector<std::string> lines;
    bool fits;
  };
  // Widths decide most rows. "Verbesserungen" has 14 bytes, so 28 is the largest size within 200.
  // "Collect +10% (video)" has 20 bytes: 330 wide at size 33, but 340 at 34, which is over 336.
  const Case cases[] = {
      {"fits as it is", "Bank", 40, true, {300, 80}, 40, {"Bank"}, true},
      {"one long word shrinks to the width", "Verbesserungen", 40, true, {200, 80}, 28, {"Verbesserungen"}, true},
      {"wraps when two lines fit the height", "Collect +10% (video)", 40, true, {336, 120}, 40,
       {"Collect +10%", "(video)"}, true},
      {"shrinks onto one line when two are too tall", "Collect +10% (video)", 40, true, {336, 60}, 33,
       {"Collect +10% (video)"}, true},
      {"without wrapping only the width counts", "Collect +10% (video)", 40, false, {336, 200}, 33,
       {"Collect +10% (video)"}, true},
      {"new lines count in the height", "A\nB", 40, false, {100, 40}, 18, {"A", "B"}, true},
      {"no smaller than the floor", "Verbesserungen", 40, true, {50, 80}, TextLayout::kMinFontSize,
       {"Verbesserungen"}, false},
      {"a small label keeps its own size as the floor", "Verbesserungen", 12, true, {10, 10}, 12,
       {"Verbesserungen"}, false},
      {"an empty label fits", "", 40, true, {10, 10}, 40, {""}, true},
  };
  for (const Case& c : cases) {
    // A new measure and layout for each case keep one case's cached results out of the next.
    HalfWidthMeasure measure;
    TextLayout layout(measure);
    const TextFit& fit = layout.Fit(c.text, c.fontSize, false, c.wrap, 1.0f, TextAnchor::MiddleCenter, c.rect);
    EXPECT_EQ(fit.fontSize, c.drawnSize) << c.what;
    std::vector<std::string> lines;
    for (const TextFit::Line& l : fit.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(fit.fits, c.fits) << c.what;
    // The reported extent must agree with the `fits` flag: where the floor stops the shrinking,
    // the text really reaches outside its rect.
    EXPECT_EQ(Inside(fit.extent, c.rect), c.fits) << c.what;
  }
}

TEST(TextLayoutTest, ALabelLaidOutOnceIsNotMeasuredAgain) {
  HalfWidthMeasure measure;
  TextLayout layout(measure);
  auto fit = [&layout](Vec2 rect) {
    return layout.Fit("Collect +10% (video)", 40, true, true, 1.0f, TextAnchor::MiddleCenter, rect).fontSize;
  };
  fit({336, 60});
  int first = measure.calls;
  EXPECT_GT(first, 0);
  EXPECT_EQ(fit({336, 60}), 33);
  EXPECT_EQ(measure.calls, first) << "the same label in the same rect comes from the cache";
  // The first rect forced size 33 on one line, while this taller one has room for two lines, so
  // reusing the old result would be wrong.
  fit({336, 120});
  EXPECT_GT(measure.calls, first) << "a rect of another size is laid out anew";
}

}  // namespace
