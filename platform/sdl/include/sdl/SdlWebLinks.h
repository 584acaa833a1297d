#pragma once
// Web links opened by SDL in the system's browser.
#include "platform/WebLinks.h"

namespace platform::sdl {

/// Opens links through SDL_OpenURL.
class SdlWebLinks : public WebLinks {
 public:
  /// False (and a warning in the log) when SDL could not hand the link to a browser.
  bool OpenURL(const std::string& url) override;
};

}  // namespace platform::sdl
