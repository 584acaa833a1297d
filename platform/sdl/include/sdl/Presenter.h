#pragma once
// The game's window: the 1920x1080 reference picture scaled into it with its aspect kept
// (black bars where the shapes differ), drawn each frame world first, interface on top.
// Offscreen, it renders with SDL's offscreen driver and the software renderer: no display is
// needed (screenshots and tests).
#include <cstdint>
#include <memory>
#include <string>

#include "sdl/EventPump.h"
#include "sdl/SoundDevice.h"
#include "sdl/TextCache.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class World;
}

namespace platform::sdl {

class SpriteAtlas;
class SpriteTextures;
class Painter;
class WorldRenderer;
class UiRenderer;

struct PresenterOptions {
  bool offscreen = false;   // no display: offscreen driver, software renderer, window = canvas size
  bool fullscreen = false;  // full screen on the desktop, else a window
  int windowWidth = 1280;   // size of the window when not full screen (offscreen: 1920 x 1080)
  int windowHeight = 720;
  bool sound = true;        // opens the sound device
  bool softwareRenderer = true;  // offscreen only: false draws through OpenGL (a software GL without a GPU)
  int atlasPageSide = 0;    // largest side of a sprite atlas page; 0: the renderer's largest texture
};

class Presenter {
 public:
  /// Opens the window (and the sound device). nullptr with `error` filled when it cannot: on a
  /// machine without a display the error says that no display was found.
  static std::unique_ptr<Presenter> Create(const PresenterOptions& options, std::string* error);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  /// Feeds the waiting events into the engine; false once the window was closed.
  bool PollEvents(engine::World& world) { return events_.Poll(world); }
  /// Draws the frame: clear, world back to front, interface. Call after World::Frame.
  void Render(engine::World& world);
  /// Shows the drawn frame.
  void Present();
  /// Writes the drawn frame as a PNG file; false (and logged) when it cannot.
  bool SaveScreenshot(const std::string& path);
  /// The drawn colour at a point of the reference canvas as 0xRRGGBBAA (offscreen only).
  std::uint32_t CanvasPixel(int x, int y);
  /// Applies the resolution and full-screen wishes of engine::Screen when they changed.
  void ApplyScreenSettings();

  EventPump& events() { return events_; }
  TextCache& text() { return *text_; }
  SoundDevice& sound() { return sound_; }
  WorldRenderer& worldRenderer() { return *world_; }
  /// The pages that the sprites are copied from, and where each frame lies on them.
  SpriteAtlas& spriteAtlas() { return *atlas_; }
  SDL_Window* window() const { return window_; }

 private:
  Presenter() = default;

  SDL_Window* window_ = nullptr;          // the game's window
  SDL_Renderer* renderer_ = nullptr;      // draws into it at the reference size
  bool offscreen_ = false;                // rendering without a display
  int screenChanges_ = 0;                 // engine::Screen::changeCount() last applied
  std::unique_ptr<SpriteTextures> textures_;  // sheets as textures
  std::unique_ptr<SpriteAtlas> atlas_;        // the sprites' frames packed into pages
  std::unique_ptr<TextCache> text_;           // lines of text as textures
  std::unique_ptr<Painter> painter_;          // drawing primitives
  std::unique_ptr<WorldRenderer> world_;      // draws the world
  std::unique_ptr<UiRenderer> ui_;            // draws the interface
  EventPump events_;                          // input, pause and quit
  SoundDevice sound_;                         // the mixer
};

}  // namespace platform::sdl
