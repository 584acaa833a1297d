/*
 * Makes textures of whole sprite sheets on first use, plain or mirrored, and keeps them by sheet
 * name until the library's version changes. The renderer must outlive this cache, since Forget
 * destroys the textures.
 */
#include "sdl/SpriteTextures.h"

#include <SDL.h>

#include <vector>

namespace platform::sdl {

SpriteTextures::~SpriteTextures() { Forget(); }

void SpriteTextures::Forget() {
  for (auto* map : {&textures_, &mirrored_}) {
    for (auto& [name, t] : *map) SDL_DestroyTexture(t);
    map->clear();
  }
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
        // Whole rows are reversed, not single frames, so the frame order turns round too: of 4
        // frames, frame 0 ends up in slot 3. Painter picks its slot accordingly.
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
  // A failure is stored as null as well, so the sheet is not tried again until the library
  // changes.
  map[sheet.name] = t;
  return t;
}

}  // namespace platform::sdl
