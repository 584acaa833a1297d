#include "sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace platform::sdl {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  TTF_Init();  // counted: every cache pairs it with its own TTF_Quit
}

TextCache::~TextCache() {
  for (auto& [key, e] : lines_) SDL_DestroyTexture(e.line.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(bold, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
  if (!font && !warned_) {
    engine::Debug::LogError("Text cannot be drawn, the font is missing ({}); install fonts-dejavu-core", TTF_GetError());
    warned_ = true;
  }
  fonts_[key] = font;
  return font;
}

const TextCache::Line* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  Key key{bold, pixelSize, text};
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.line;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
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

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int* w, int* h) {
  TTF_Font* font = pixelSize > 0 ? Font(pixelSize, bold) : nullptr;
  return font && TTF_SizeUTF8(font, text.c_str(), w, h) == 0;
}

void TextCache::EndFrame(int keepFrames) {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::sdl
