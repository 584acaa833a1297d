#include "platform/WebLinks.h"

#include <cctype>
#include <string_view>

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

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  std::size_t hostAt = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (hostAt == 0 || url[hostAt] == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

WebLinks& WebLinks::Current() {
  static LogOnlyWebLinks logOnly;
  return current_ ? *current_ : logOnly;
}

}  // namespace platform
