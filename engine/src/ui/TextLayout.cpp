/*
 * Breaks text into lines, places them by alignment and shrinks the font until the block fits its
 * box. Fit looks up a cache keyed by all inputs; on a miss it lays the text out with At, first at
 * the largest size and then by binary search over smaller ones. At relies on Wrap for the lines
 * and Width for their measured sizes. The returned reference points into the cache, so use or copy
 * it before the next Fit call.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/TextMeasure.h"

namespace engine::ui {

namespace {

constexpr std::size_t kMaxLayouts = 512;  // forgotten all at once beyond this (changing numbers)
constexpr float kLineHeight = 1.2f;       // line distance per pixel of font size
constexpr float kSlack = 0.01f;           // rounding allowed at the rect's edges

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }

}  // namespace

const TextFit& TextLayout::Fit(const Text& t, Vec2 size) {
  return Fit(t.text, t.fontSize, IsBold(t.fontStyle), t.wrap, t.lineSpacing, t.alignment, size);
}

const TextFit& TextLayout::Fit(const std::string& text, int maxSize, bool bold, bool wrap, float lineSpacing,
                               TextAnchor alignment, Vec2 size) {
  // Whole units keep tiny size changes on one cache entry. Truncating means the text is fitted to
  // a box no larger than the real one.
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  Key key{text, maxSize, bold, wrap, lineSpacing, static_cast<int>(alignment), w, h};
  auto it = fits_.find(key);
  if (it != fits_.end()) return it->second;
  // Clearing destroys the stored layouts, and with them what earlier calls returned references to.
  if (fits_.size() >= kMaxLayouts) fits_.clear();
  Vec2 box{static_cast<float>(w), static_cast<float>(h)};
  TextFit fit = At(text, maxSize, bold, wrap, lineSpacing, alignment, box);
  if (!fit.fits) {
    // A smaller size never takes more room: halve the sizes between the floor and the largest.
    TextFit best;
    // maxSize has already failed. With a floor of 10 and a maximum of 20 the search covers 10 to
    // 19 and tries 14 first; if that fits it is kept and 17 comes next, otherwise 11.
    int lo = FloorOf(maxSize), hi = maxSize - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      TextFit at = At(text, mid, bold, wrap, lineSpacing, alignment, box);
      if (at.fits) {
        best = std::move(at);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // If no size fitted, the floor size is used and the text runs over the box, with fits left
    // false.
    fit = best.fontSize > 0 ? std::move(best) : At(text, FloorOf(maxSize), bold, wrap, lineSpacing, alignment, box);
  }
  return fits_.emplace(std::move(key), std::move(fit)).first->second;
}

TextFit TextLayout::At(const std::string& text, int fontSize, bool bold, bool wrap, float lineSpacing,
                       TextAnchor alignment, Vec2 size) {
  TextFit fit;
  fit.fontSize = fontSize;
  fit.lineHeight = static_cast<float>(fontSize) * kLineHeight * lineSpacing;
  if (fontSize <= 0) return fit;
  std::vector<std::string> lines = Wrap(text, fontSize, bold, wrap ? static_cast<int>(size.x) : -1);
  float total = fit.lineHeight * static_cast<float>(lines.size());
  int a = static_cast<int>(alignment);
  // The alignment value counts row by row: 5 is column 2 and row 1, so right and middle.
  int col = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
  // A block taller than the box gets a negative y when centred or lowered; the fit test below
  // catches that.
  float y = row == 0 ? 0.0f : row == 1 ? (size.y - total) / 2 : size.y - total;
  bool any = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  for (std::string& s : lines) {
    int lh = 0;
    float lw = static_cast<float>(Width(s, fontSize, bold, &lh));
    float x = col == 0 ? 0.0f : col == 1 ? (size.x - lw) / 2 : size.x - lw;
    float h = lh > 0 ? static_cast<float>(lh) : fit.lineHeight;
    // Centres the measured height within the line distance: at size 20 and spacing 1 the distance
    // is 24, so a line measured 20 high starts 2 lower.
    Rect r{x, y + (fit.lineHeight - h) / 2, lw, h};
    // Blank lines take up vertical space but do not widen the extent or decide whether the text
    // fits.
    if (!s.empty() && lw > 0) {
      left = any ? std::min(left, r.x) : r.x;
      top = any ? std::min(top, r.y) : r.y;
      right = any ? std::max(right, r.x + r.width) : r.x + r.width;
      bottom = any ? std::max(bottom, r.y + r.height) : r.y + r.height;
      any = true;
    }
    // The string is moved out here, so s must not be read after this.
    fit.lines.push_back({std::move(s), r});
    y += fit.lineHeight;
  }
  if (any) fit.extent = {left, top, right - left, bottom - top};
  fit.fits = !any || (left >= -kSlack && top >= -kSlack && right <= size.x + kSlack && bottom <= size.y + kSlack);
  return fit;
}

std::vector<std::string> TextLayout::Wrap(const std::string& text, int fontSize, bool bold, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test includes text.size(), so empty text yields one empty line and "a\n" yields "a" and an
  // empty line.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (width < 0) {
      lines.push_back(para);
    } else {
      // Greedy word wrap: a word that does not fit on its own stays on a line of its own.
      std::string line;
      std::size_t pos = 0;
      while (pos <= para.size()) {
        std::size_t sp = para.find(' ', pos);
        std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        // Repeated spaces inside a line survive as empty words, while a single leading space is
        // lost because the line is still empty.
        std::string candidate = line.empty() ? word : line + " " + word;
        int h = 0;
        // The check for an empty line stops an overlong first word from pushing a blank line ahead
        // of it.
        if (!line.empty() && Width(candidate, fontSize, bold, &h) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

int TextLayout::Width(const std::string& line, int fontSize, bool bold, int* height) {
  int w = 0, h = 0;
  *height = 0;
  // An empty or unmeasurable line reports zero width and height, and At then uses the line
  // distance as its height.
  if (line.empty() || !measure_.Measure(line, fontSize, bold, &w, &h)) return 0;
  *height = h;
  return w;
}

}  // namespace engine::ui
