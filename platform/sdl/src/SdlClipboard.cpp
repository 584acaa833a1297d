/*
 * Copies text to the system clipboard through SDL; a failure is logged and reported as false.
 */
#include "sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform::sdl {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::Debug::LogWarning("Could not copy to the clipboard: {}", SDL_GetError());
  return false;
}

}  // namespace platform::sdl
