#pragma once
// Drawing primitives on the reference canvas shared by the world and the interface renderers.
#include <SDL.h>

#include "engine/Math.h"
#include "engine/render/SpriteSheet.h"
#include "sdl/SpriteTextures.h"

namespace platform::sdl {

inline SDL_Color ToSdl(engine::Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteTextures& textures) : renderer_(renderer), textures_(textures) {}

  /// One frame of a sheet into `dst`, turned `clockwiseDegrees` about `centre` (relative to dst).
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
  /// Sprites are drawn by the rect of each frame that holds pixels, and frames with none are
  /// skipped (the default); off, each frame is drawn whole, as a reference.
  void SetTrimmed(bool on) { trimmed_ = on; }

 private:
  SDL_Renderer* renderer_;    // draws
  SpriteTextures& textures_;  // the sheets as textures
  bool trimmed_ = true;       // draw only the part of a frame that holds pixels
};

}  // namespace platform::sdl
