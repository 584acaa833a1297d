/*
 * Draws shapes and whole-image changes on a small RGBA pixel grid, and packs finished frames into
 * a sprite strip for the engine's library. Pixel drawing ends in Set, which drops pixels off the
 * canvas, so shapes may overrun the edges. Nothing is blended: a later draw replaces colour and
 * alpha together, so the order of calls decides what is on top.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

// A positive amount moves each channel that fraction of the way to white, a negative one scales it
// towards black, and alpha is kept. A channel of 90 becomes 172 at 0.5 and 58 at -0.35.
Rgba Shade(Rgba c, float amount) {
  auto ch = [amount](std::uint8_t v) {
    float f = static_cast<float>(v);
    f = amount >= 0 ? f + (255.0f - f) * amount : f * (1.0f + amount);
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
  return px_[static_cast<std::size_t>(y * w_ + x)];
}

void Canvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<std::size_t>(y * w_ + x)] = c;
}

// Both corners are inclusive and may come in either order, so a reversed range still paints
// instead of being empty.
void Canvas::Fill(int x0, int y0, int x1, int y1, Rgba c) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      // Tests the pixel's centre, hence the half, which keeps the shape symmetric about cx and cy.
      float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
      float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(x, y, c);
    }
}

// Bresenham's line with integer error terms. It works in every direction and draws both end
// points; equal ends give one pixel.
void Canvas::Line(int x0, int y0, int x1, int y1, Rgba c) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::Outline(Rgba c) {
  // Neighbours are read from the copy; otherwise fresh outline pixels would count as shape and
  // spread across the canvas.
  Canvas copy = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (copy.At(x, y).a != 0) continue;
      if (copy.At(x - 1, y).a || copy.At(x + 1, y).a || copy.At(x, y - 1).a || copy.At(x, y + 1).a) Set(x, y, c);
    }
}

void Canvas::Paste(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.h_; ++sy)
    for (int sx = 0; sx < src.w_; ++sx)
      if (Rgba p = src.At(sx, sy); p.a != 0) Set(x + sx, y + sy, p);
}

Canvas Canvas::Rotated(float degrees, float px, float py, float shiftX) const {
  Canvas out(w_, h_);
  float rad = degrees * 3.14159265f / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Screen y points down, so a counter-clockwise turn on screen maps back with the sign flipped.
      float dx = static_cast<float>(x) + 0.5f - shiftX - px, dy = static_cast<float>(y) + 0.5f - py;
      // Looks up the source for each target pixel rather than pushing source pixels forward, so
      // the turned image has no holes.
      float sx = c * dx - s * dy + px, sy = s * dx + c * dy + py;
      out.Set(x, y, At(static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))));
    }
  return out;
}

Canvas Canvas::Mirrored() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.Set(w_ - 1 - x, y, At(x, y));
  return out;
}

void Canvas::Fade(float factor) {
  factor = std::clamp(factor, 0.0f, 1.0f);
  for (Rgba& p : px_) p.a = static_cast<std::uint8_t>(static_cast<float>(p.a) * factor);
}

// Needs at least one frame. The first sets the size for all: smaller frames are padded with clear
// pixels, larger ones cropped.
void AddSheet(const char* name, const std::vector<Canvas>& frames, float pixelsPerUnit, engine::Vec2 pivot,
              int sliceBorder) {
  engine::SpriteSheet sheet;
  sheet.name = name;
  sheet.frameWidth = frames.front().width();
  sheet.frameHeight = frames.front().height();
  sheet.frameCount = static_cast<int>(frames.size());
  sheet.pixelsPerUnit = pixelsPerUnit;
  sheet.pivot = pivot;
  sheet.sliceBorder = sliceBorder;
  int w = sheet.width();
  sheet.rgba.assign(static_cast<std::size_t>(w * sheet.frameHeight) * 4, 0);
  for (int f = 0; f < sheet.frameCount; ++f)
    for (int y = 0; y < sheet.frameHeight; ++y)
      for (int x = 0; x < sheet.frameWidth; ++x) {
        Rgba p = frames[static_cast<std::size_t>(f)].At(x, y);
        // Frames lie side by side, so a row spans the whole strip. With 32-pixel frames in a strip
        // 128 wide, pixel (3, 2) of frame 1 is 2 * 128 + 32 + 3 = 291, byte 1164.
        std::size_t i = (static_cast<std::size_t>(y * w + f * sheet.frameWidth + x)) * 4;
        sheet.rgba[i] = p.r;
        sheet.rgba[i + 1] = p.g;
        sheet.rgba[i + 2] = p.b;
        sheet.rgba[i + 3] = p.a;
      }
  engine::SpriteLibrary::Add(std::move(sheet));
}

}  // namespace art
