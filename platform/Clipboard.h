#pragma once
// The device's clipboard.
#include <string>

namespace platform {

/// Where copied text goes.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  /// Puts `text` on the clipboard; false when the device refused.
  virtual bool SetText(const std::string& text) = 0;

  /// The clipboard the game uses: the one set, else one that only writes the debug log.
  static Clipboard& Current();
  /// Makes `clipboard` the game's (not owned; nullptr goes back to the debug log only).
  static void SetCurrent(Clipboard* clipboard) { current_ = clipboard; }

 private:
  static inline Clipboard* current_ = nullptr;  // the game's clipboard, owned by the app
};

}  // namespace platform
