/*
 * Keeps rendered lines of text as textures, keyed by weight, size and text, and drops those that
 * go unused. Get stamps a line with the current frame, and EndFrame advances the counter and
 * evicts, so a returned pointer should not be held past EndFrame.
 */
#include "sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::sdl {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
  for (auto& [key, e] : lines_) SDL_DestroyTexture(e.line.texture);
}

const TextCache::Line* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  Key key{bold, pixelSize, text};
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.line;
  }
  TTF_Font* font = fonts_.Font(pixelSize, bold);
  if (!font) return nullptr;
  // Rendered in white, so that one texture can be tinted to any colour when copied.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  Entry e;
  e.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  e.line.width = surface->w;
  e.line.height = surface->h;
  e.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!e.line.texture) return nullptr;
  SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.line.texture, SDL_ScaleModeLinear);  // text stays smooth when the window is small
  ++created_;
  return &lines_.emplace(std::move(key), e).first->second.line;
}

void TextCache::EndFrame(int keepFrames) {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // With keepFrames 2, a line last used in frame 10 survives counts 11 and 12 and is destroyed
    // at 13.
    if (frame_ - it->second.lastUsed > keepFrames) {
      SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
