/*
 * Opens a URL through SDL; a failure is logged as a warning and returned as false.
 */
#include "sdl/SdlWebLinks.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform::sdl {

bool SdlWebLinks::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  engine::Debug::LogWarning("Could not open {}: {}", url, SDL_GetError());
  return false;
}

}  // namespace platform::sdl
