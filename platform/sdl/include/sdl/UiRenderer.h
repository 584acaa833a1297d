#pragma once
// Draws the interface on the reference canvas above the world, from the UI's draw list: images
// (plain, nine-sliced, tiled, filled), text labels with wrapping and alignment, the caret of a
// focused text input, and open drop-down lists.
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class World;
}
namespace engine::ui {
struct DrawItem;
class Text;
}

namespace platform::sdl {

class Painter;
class TextCache;

class UiRenderer {
 public:
  /// Canvas pixels per sprite pixel for the frames of panels and buttons.
  static constexpr float kPixelScale = 4.0f;

  UiRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}
  /// Draws every visible widget of the current world in the draw list's order.
  void Draw(engine::World& world);

 private:
  void DrawImage(const engine::ui::DrawItem& item);
  void DrawText(const engine::ui::DrawItem& item);
  void DrawDropdownList(const engine::ui::DrawItem& item);
  /// The lines of a label after wrapping at `width` (cached while the label stays the same).
  const std::vector<std::string>& Layout(const engine::ui::Text& t, float width);

  using LayoutKey = std::tuple<std::string, int, bool, int>;  // text, size, bold, wrap width
  Painter& painter_;                                          // draws on the canvas
  TextCache& text_;                                           // text lines
  std::map<LayoutKey, std::vector<std::string>> layouts_;     // wrapped labels
};

}  // namespace platform::sdl
