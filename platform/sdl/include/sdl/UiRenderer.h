#pragma once
// Draws the interface widgets on the reference canvas, above the world.
namespace engine {
class World;
}

namespace platform::sdl {

class Painter;
class TextCache;

class UiRenderer {
 public:
  UiRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text) {}
  /// Draws every active canvas of `world`, lower sort order first.
  void Draw(engine::World& world);

 private:
  Painter& painter_;  // draws on the canvas
  TextCache& text_;   // text lines
};

}  // namespace platform::sdl
