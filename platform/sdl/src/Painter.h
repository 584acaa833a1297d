#pragma once
// Drawing primitives on the reference canvas shared by the world and the interface renderers.
#include <SDL.h>

#include <utility>

#include "engine/Math.h"
#include "engine/render/SpriteSheet.h"
#include "sdl/SpriteAtlas.h"
#include "sdl/SpriteTextures.h"

namespace platform::sdl {

inline SDL_Color ToSdl(engine::Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteTextures& textures, SpriteAtlas& atlas)
      : renderer_(renderer), textures_(textures), atlas_(atlas) {}

  /// One frame of a sheet into `dst`, turned `clockwiseDegrees` about `centre` (relative to dst),
  /// copied from the atlas.
  void Sprite(const engine::SpriteSheet& sheet, int frame, const SDL_FRect& dst, double clockwiseDegrees,
              SDL_FPoint centre, bool flipX, bool flipY, engine::Color tint);
  /// A sheet stretched over `dst` with its edges kept at `pixelScale` canvas pixels per sprite pixel.
  void NineSlice(const engine::SpriteSheet& sheet, const SDL_FRect& dst, float pixelScale, engine::Color tint);
  /// A filled rectangle.
  void Fill(const SDL_FRect& r, engine::Color c);
  /// A texture (such as a line of text) tinted by `c`.
  void Texture(SDL_Texture* t, const SDL_FRect& dst, engine::Color c, const SDL_Rect* src = nullptr);

  /// The texture of a sheet (made on first use), or nullptr.
  SDL_Texture* TextureOf(const engine::SpriteSheet& sheet) { return textures_.Get(sheet); }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Sprites are drawn from the atlas by the rect of each frame that holds pixels, and frames with
  /// none are skipped (the default); off, each frame is drawn whole from its sheet, as a reference.
  void SetTrimmed(bool on) { trimmed_ = on; }
  /// Copies since the last call that took another texture than the copy before them (the first
  /// one included); the renderer batches a run of copies from one texture.
  int TakeTextureSwitches() {
    last_ = nullptr;
    return std::exchange(switches_, 0);
  }

 private:
  /// Counts a copy from `t`.
  void Copying(SDL_Texture* t);

  SDL_Renderer* renderer_;          // draws
  SpriteTextures& textures_;        // the sheets as textures
  SpriteAtlas& atlas_;              // the frames packed into pages
  bool trimmed_ = true;             // draw only the part of a frame that holds pixels, from the atlas
  SDL_Texture* last_ = nullptr;     // the texture of the last copy
  int switches_ = 0;                // copies that took another texture than the one before
};

}  // namespace platform::sdl
