#pragma once
// Textures of the sprite sheets of engine::SpriteLibrary, made on first use and remade when the
// library changes.
#include <SDL_rect.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteSheet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  /// The texture of the sheet (or of the sheet mirrored left to right: its frames then lie in
  /// reverse order), or nullptr when the sheet has no pixels.
  SDL_Texture* Get(const engine::SpriteSheet& sheet, bool mirrored = false);
  /// The part of a frame worth drawing.
  struct Cut {
    SDL_Rect rect;  // within the frame, top down; empty (w = 0) for a frame with nothing to draw
    bool opaque;    // every pixel of the rect is fully opaque: it needs no blending
  };
  /// The smallest rect of frame `frame` that holds every pixel that is not fully transparent.
  Cut Trim(const engine::SpriteSheet& sheet, int frame);

 private:
  void Forget();
  SDL_Renderer* renderer_;                                  // makes the textures
  std::unordered_map<std::string, SDL_Texture*> textures_;  // by sheet name
  std::unordered_map<std::string, SDL_Texture*> mirrored_;  // mirrored copies, by sheet name
  std::unordered_map<std::string, std::vector<Cut>> trims_;  // each frame's drawn part, by sheet name
  unsigned version_ = 0;                                    // library version they were made from
};

}  // namespace platform::sdl
