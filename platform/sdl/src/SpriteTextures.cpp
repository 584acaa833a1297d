#include "sdl/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {

SpriteTextures::~SpriteTextures() { Forget(); }

void SpriteTextures::Forget() {
  for (auto* map : {&textures_, &mirrored_}) {
    for (auto& [name, t] : *map) SDL_DestroyTexture(t);
    map->clear();
  }
  trims_.clear();
}

SpriteTextures::Cut SpriteTextures::Trim(const engine::SpriteSheet& sheet, int frame) {
  if (version_ != engine::SpriteLibrary::version()) {
    Forget();
    version_ = engine::SpriteLibrary::version();
  }
  auto it = trims_.find(sheet.name);
  if (it == trims_.end()) {
    std::vector<Cut> cuts;
    const int w = sheet.width();
    const bool complete = sheet.rgba.size() >= static_cast<std::size_t>(w * sheet.frameHeight * 4);
    for (int f = 0; f < sheet.frameCount; ++f) {
      int left = sheet.frameWidth, right = -1, top = sheet.frameHeight, bottom = -1;
      for (int y = 0; complete && y < sheet.frameHeight; ++y)
        for (int x = 0; x < sheet.frameWidth; ++x)
          if (sheet.rgba[static_cast<std::size_t>((y * w + f * sheet.frameWidth + x) * 4 + 3)] != 0) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      if (right < 0) {
        cuts.push_back({{0, 0, 0, 0}, false});
        continue;
      }
      bool opaque = true;
      for (int y = top; opaque && y <= bottom; ++y)
        for (int x = left; opaque && x <= right; ++x)
          opaque = sheet.rgba[static_cast<std::size_t>((y * w + f * sheet.frameWidth + x) * 4 + 3)] == 255;
      cuts.push_back({{left, top, right - left + 1, bottom - top + 1}, opaque});
    }
    it = trims_.emplace(sheet.name, std::move(cuts)).first;
  }
  if (frame < 0 || frame >= static_cast<int>(it->second.size())) return {{0, 0, 0, 0}, false};
  return it->second[static_cast<std::size_t>(frame)];
}

SDL_Texture* SpriteTextures::Get(const engine::SpriteSheet& sheet, bool mirrored) {
  if (version_ != engine::SpriteLibrary::version()) {
    Forget();
    version_ = engine::SpriteLibrary::version();
  }
  auto& map = mirrored ? mirrored_ : textures_;
  auto it = map.find(sheet.name);
  if (it != map.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (sheet.width() > 0 && sheet.frameHeight > 0 &&
      sheet.rgba.size() >= static_cast<std::size_t>(sheet.width() * sheet.frameHeight * 4)) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sheet.width(), sheet.frameHeight);
    if (t) {
      if (mirrored) {
        std::vector<std::uint8_t> flipped(sheet.rgba.size());
        const int w = sheet.width();
        for (int y = 0; y < sheet.frameHeight; ++y)
          for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
              flipped[static_cast<std::size_t>((y * w + x) * 4 + c)] =
                  sheet.rgba[static_cast<std::size_t>((y * w + (w - 1 - x)) * 4 + c)];
        SDL_UpdateTexture(t, nullptr, flipped.data(), w * 4);
      } else {
        SDL_UpdateTexture(t, nullptr, sheet.rgba.data(), sheet.width() * 4);
      }
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // crisp pixel art
    }
  }
  map[sheet.name] = t;
  return t;
}

}  // namespace platform::sdl
