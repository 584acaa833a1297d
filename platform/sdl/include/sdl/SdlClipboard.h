#pragma once
// The system's clipboard through SDL.
#include "platform/Clipboard.h"

namespace platform::sdl {

/// Copies through SDL_SetClipboardText.
class SdlClipboard : public Clipboard {
 public:
  /// False (and a warning in the log) when SDL could not set the clipboard.
  bool SetText(const std::string& text) override;
};

}  // namespace platform::sdl
