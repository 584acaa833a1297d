#pragma once
// Draws the world through its main camera: sprite renderers and particles back to front by
// depth (larger z first; at equal z, lower sorting order first, then creation order), then the
// health bars on top.
namespace engine {
class World;
}

namespace platform::sdl {

class Painter;

class WorldRenderer {
 public:
  explicit WorldRenderer(Painter& painter) : painter_(painter) {}
  /// Draws every visible renderer of `world`; nothing without an active camera.
  void Draw(engine::World& world);
  /// Sprites and particle effects drawn by the last Draw.
  int drawnLastFrame() const { return drawn_; }
  /// Sprite copies of the last Draw that took another texture than the copy before them (the
  /// first included): 1 when every sprite came from one atlas page.
  int textureSwitchesLastFrame() const { return switches_; }
  /// Draws each sprite's frame whole from its own sheet instead of from the atlas by the rect
  /// that holds its pixels (a reference for comparing the two).
  void DrawWholeFrames(bool on);

 private:
  Painter& painter_;  // draws on the canvas
  int drawn_ = 0;     // items drawn by the last Draw
  int switches_ = 0;  // texture switches of the last Draw
};

}  // namespace platform::sdl
