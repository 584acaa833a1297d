#include "platform/WebLinks.h"

#include "engine/Log.h"

namespace platform {

namespace {

// Without a browser (headless runs) a link only shows in the log.
class LogOnlyWebLinks : public WebLinks {
 public:
  bool OpenURL(const std::string& url) override {
    engine::Debug::Log("Open link {}", url);
    return true;
  }
};

}  // namespace

WebLinks& WebLinks::Current() {
  static LogOnlyWebLinks logOnly;
  return current_ ? *current_ : logOnly;
}

}  // namespace platform
