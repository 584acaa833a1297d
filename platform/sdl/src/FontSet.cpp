/*
 * Opens fonts on demand in Font, which Measure goes through too, and keeps them until the
 * destructor closes them, which has to happen before TTF_Quit.
 */
#include "sdl/FontSet.h"

#include <SDL_ttf.h>

#include "engine/Log.h"

namespace platform::sdl {

FontSet::FontSet() {
  TTF_Init();  // counted: every font set pairs it with its own TTF_Quit
}

FontSet::~FontSet() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* FontSet::Font(int pixelSize, bool bold) {
  if (pixelSize <= 0) return nullptr;
  auto key = std::make_pair(bold, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
  if (!font && !warned_) {
    engine::Debug::LogError("Text cannot be drawn, the font is missing ({}); install fonts-dejavu-core", TTF_GetError());
    warned_ = true;
  }
  // A failed open is stored as nullptr as well, so the same size and weight does not go back to
  // the disk on each call.
  fonts_[key] = font;
  return font;
}

bool FontSet::Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
  TTF_Font* font = Font(pixelSize, bold);
  return font && TTF_SizeUTF8(font, text.c_str(), width, height) == 0;
}

}  // namespace platform::sdl
