#include "sdl/SpriteTextures.h"

#include <SDL.h>

namespace platform::sdl {

SpriteTextures::~SpriteTextures() { Forget(); }

void SpriteTextures::Forget() {
  for (auto& [name, t] : textures_) SDL_DestroyTexture(t);
  textures_.clear();
}

SDL_Texture* SpriteTextures::Get(const engine::SpriteSheet& sheet) {
  if (version_ != engine::SpriteLibrary::version()) {
    Forget();
    version_ = engine::SpriteLibrary::version();
  }
  auto it = textures_.find(sheet.name);
  if (it != textures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (sheet.width() > 0 && sheet.frameHeight > 0 &&
      sheet.rgba.size() >= static_cast<std::size_t>(sheet.width() * sheet.frameHeight * 4)) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sheet.width(), sheet.frameHeight);
    if (t) {
      SDL_UpdateTexture(t, nullptr, sheet.rgba.data(), sheet.width() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // crisp pixel art
    }
  }
  textures_[sheet.name] = t;
  return t;
}

}  // namespace platform::sdl
