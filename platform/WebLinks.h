#pragma once
// Opening web links in the device's browser.
#include <string>

namespace platform {

/// True for an address that a browser may be given: "http://" or "https://" (either case) and
/// a host after it, with no blanks or control characters.
bool IsWebAddress(const std::string& url);

/// The device's browser. Opening never waits for the page.
class WebLinks {
 public:
  virtual ~WebLinks() = default;

  /// Asks the device to open `url` in its browser; false when the device refused.
  virtual bool OpenURL(const std::string& url) = 0;

  /// The browser the game uses: the one set, else one that only writes the debug log.
  static WebLinks& Current();
  /// Makes `links` the game's browser (not owned; nullptr goes back to the debug log only).
  static void SetCurrent(WebLinks* links) { current_ = links; }

 private:
  static inline WebLinks* current_ = nullptr;  // the game's browser, owned by the app
};

}  // namespace platform
