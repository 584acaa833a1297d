/*
 * Brings up SDL video, a window and a renderer with a fixed logical canvas, then draws the world
 * and the interface through one shared Painter. Create builds the parts in the order they depend
 * on each other, and the destructor takes them down in reverse. A frame is Render followed by
 * Present; pixels are to be read back between the two, because SDL leaves the back buffer
 * undefined after a present. Screen settings are not pushed in but noticed at the start of Render
 * through a change counter.
 */
#include "sdl/Presenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "Painter.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "sdl/SpriteAtlas.h"
#include "sdl/SpriteTextures.h"
#include "sdl/UiRenderer.h"
#include "sdl/WorldRenderer.h"

namespace platform::sdl {

namespace {
constexpr int kCanvasW = static_cast<int>(engine::Camera::kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(engine::Camera::kCanvasHeight);
}  // namespace

// Returns nullptr on failure, with the reason in error if the caller passed one. The video hints
// are set before SDL_InitSubSystem, since that call picks the driver.
std::unique_ptr<Presenter> Presenter::Create(const PresenterOptions& options, std::string* error) {
  const bool software = options.offscreen && options.softwareRenderer;
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // a plain memory framebuffer, no GL behind it
  }
  // Touches come as touches and the mouse as the mouse: no copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("No display was found (") + SDL_GetError() + ").";
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing: that is no window either.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
    if (error) *error = "No display was found.";
    // No Presenter exists yet whose destructor would do this, so the subsystems are released by
    // hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // From here an early return destroys the partly built p, and its destructor releases what was
  // made and quits the subsystems.
  std::unique_ptr<Presenter> p(new Presenter());
  p->offscreen_ = options.offscreen;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = options.offscreen ? kCanvasW : options.windowWidth;
  int h = options.offscreen ? kCanvasH : options.windowHeight;
  p->window_ = SDL_CreateWindow("Wallguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!p->window_) {
    if (error) *error = std::string("No display was found (") + SDL_GetError() + ").";
    return nullptr;
  }
  // Hints are process-wide, so a software choice left by an earlier call would otherwise still
  // decide the driver here.
  if (options.offscreen && !software) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  p->renderer_ = SDL_CreateRenderer(p->window_, -1, rflags);
  // Only a visible window falls back to software; an offscreen caller gets the kind it asked for
  // or an error.
  if (!p->renderer_ && !options.offscreen) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!p->renderer_) {
    if (error) *error = std::string("The window cannot be drawn (") + SDL_GetError() + ").";
    return nullptr;
  }
  SDL_RenderSetLogicalSize(p->renderer_, kCanvasW, kCanvasH);
  p->textures_ = std::make_unique<SpriteTextures>(p->renderer_);
  p->atlas_ = std::make_unique<SpriteAtlas>(p->renderer_, options.atlasPageSide);
  p->atlas_->Refresh();  // the art drawn so far, packed before the first frame
  p->text_ = std::make_unique<TextCache>(p->renderer_);
  p->painter_ = std::make_unique<Painter>(p->renderer_, *p->textures_, *p->atlas_);
  p->world_ = std::make_unique<WorldRenderer>(*p->painter_);
  p->ui_ = std::make_unique<UiRenderer>(*p->painter_, *p->text_);
  // Taking the current count lets the first Render leave the window as it was just created.
  p->screenChanges_ = engine::Screen::changeCount();
  if (options.sound) p->sound_.Open();
  SDL_StartTextInput();
  return p;
}

// Textures go before the renderer that owns them, and each user before what it refers to. The null
// checks cover a Create that failed halfway.
Presenter::~Presenter() {
  sound_.Close();
  ui_.reset();
  world_.reset();
  painter_.reset();
  text_.reset();
  atlas_.reset();
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Presenter::Render(engine::World& world) {
  ApplyScreenSettings();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const engine::Camera* cam = engine::Camera::main();
  engine::Color bg = cam ? cam->backgroundColor : engine::Color::Rgb(40, 44, 60);
  // The clear blackens the bars around the canvas too, while this covers the canvas alone. Alpha
  // is forced to 1 because Fill blends.
  painter_->Fill({0, 0, static_cast<float>(kCanvasW), static_cast<float>(kCanvasH)}, {bg.r, bg.g, bg.b, 1.0f});
  world_->Draw(world);
  ui_->Draw(world);
  // Runs after both renderers, so lines drawn in this frame are already marked as used when old
  // ones are dropped.
  text_->EndFrame();
}

void Presenter::Present() { SDL_RenderPresent(renderer_); }

void Presenter::ApplyScreenSettings() {
  if (engine::Screen::changeCount() == screenChanges_ || offscreen_) return;
  screenChanges_ = engine::Screen::changeCount();
  SDL_SetWindowFullscreen(window_, engine::Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!engine::Screen::fullScreen()) SDL_SetWindowSize(window_, engine::Screen::width(), engine::Screen::height());
}

bool Presenter::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) engine::Debug::LogError("The screenshot {} cannot be written: {}", path, SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::uint32_t Presenter::CanvasPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kCanvasW || y >= kCanvasH) return 0;
  SDL_Rect r{x, y, 1, 1};
  std::uint8_t px[4] = {0, 0, 0, 0};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return 0;
  // Packed as 0xRRGGBBAA: opaque red, bytes 255, 0, 0, 255, gives 0xFF0000FF. The 0 returned on
  // failure equals transparent black.
  return (std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) | (std::uint32_t{px[2]} << 8) | px[3];
}

}  // namespace platform::sdl
