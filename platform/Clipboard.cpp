#include "platform/Clipboard.h"

#include "engine/Log.h"

namespace platform {

namespace {

// Without a desktop (headless runs) copied text only shows in the log.
class LogOnlyClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    engine::Debug::Log("Copied to the clipboard: {}", text);
    return true;
  }
};

}  // namespace

Clipboard& Clipboard::Current() {
  static LogOnlyClipboard logOnly;
  return current_ ? *current_ : logOnly;
}

}  // namespace platform
