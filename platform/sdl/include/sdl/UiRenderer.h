#pragma once
// Draws the interface on the reference canvas above the world, from the UI's draw list: images
// (plain, nine-sliced, tiled, filled), text labels with wrapping and alignment at the largest size
// that fits their rect, the caret of a focused text input, and open drop-down lists.
#include "engine/ui/TextLayout.h"

namespace engine {
class World;
}
namespace engine::ui {
struct DrawItem;
}

namespace platform::sdl {

class Painter;
class TextCache;

class UiRenderer {
 public:
  /// Canvas pixels per sprite pixel for the frames of panels and buttons.
  static constexpr float kPixelScale = 4.0f;

  UiRenderer(Painter& painter, TextCache& text);
  /// Draws every visible widget of the current world in the draw list's order.
  void Draw(engine::World& world);

 private:
  void DrawImage(const engine::ui::DrawItem& item);
  void DrawText(const engine::ui::DrawItem& item);
  void DrawDropdownList(const engine::ui::DrawItem& item);

  Painter& painter_;                 // draws on the canvas
  TextCache& text_;                  // text lines
  engine::ui::TextLayout layout_;    // labels fitted to their rects
};

}  // namespace platform::sdl
