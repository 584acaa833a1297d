#pragma once
// Textures of the sprite sheets of engine::SpriteLibrary, each sheet whole, made on first use and
// remade when the library changes: the interface's sliced and filled images, frames that fit no
// atlas page, and whole frames drawn for comparison (sprites are drawn from sdl/SpriteAtlas.h).
#include <string>
#include <unordered_map>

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

 private:
  void Forget();
  SDL_Renderer* renderer_;                                  // makes the textures
  std::unordered_map<std::string, SDL_Texture*> textures_;  // by sheet name
  std::unordered_map<std::string, SDL_Texture*> mirrored_;  // mirrored copies, by sheet name
  unsigned version_ = 0;                                    // library version they were made from
};

}  // namespace platform::sdl
