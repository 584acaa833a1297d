#pragma once
// A small RGBA pixel canvas with the few drawing tools the pixel art needs.
#include <cstdint>
#include <vector>

#include "engine/render/SpriteSheet.h"

namespace art {

/// One RGBA colour, 8 bits a channel.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kOutline{34, 28, 40, 255};

/// A colour that is `c` made lighter (amount > 0) or darker (amount < 0), amount in -1..1.
Rgba Shade(Rgba c, float amount);

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h)) {}

  int width() const { return w_; }
  int height() const { return h_; }
  /// The pixel at (x, y), clear outside the canvas.
  Rgba At(int x, int y) const;
  /// Sets one pixel; points outside are ignored.
  void Set(int x, int y, Rgba c);
  /// Fills the rectangle with corners (x0, y0) and (x1, y1), both included.
  void Fill(int x0, int y0, int x1, int y1, Rgba c);
  /// Fills an ellipse centred at (cx, cy) with radii rx, ry.
  void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
  /// A line one pixel wide from (x0, y0) to (x1, y1).
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  /// Gives every shape a dark rim: clear pixels next to a drawn one get `c`.
  void Outline(Rgba c = kOutline);
  /// Copies `src` with its top-left corner at (x, y); clear pixels of `src` leave this one as is.
  void Paste(const Canvas& src, int x, int y);
  /// This canvas turned by `degrees` (counter-clockwise on screen) about (px, py), nearest pixel,
  /// then moved `shiftX` pixels to the right (so a body that tips over stays in its frame).
  Canvas Rotated(float degrees, float px, float py, float shiftX = 0.0f) const;
  /// This canvas mirrored left to right.
  Canvas Mirrored() const;
  /// Multiplies the alpha of every pixel by `factor` (0..1).
  void Fade(float factor);

 private:
  int w_;                   // pixels across
  int h_;                   // pixels down
  std::vector<Rgba> px_;    // row-major, top row first
};

/// Puts `frames` side by side into a sheet called `name` and adds it to the sprite library.
/// Every frame must have the size of the first.
void AddSheet(const char* name, const std::vector<Canvas>& frames, float pixelsPerUnit = 16.0f,
              engine::Vec2 pivot = {0.5f, 0.0f}, int sliceBorder = 0);

}  // namespace art
