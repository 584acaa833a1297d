#pragma once
// What the player must be told about the start of the game, before any screen exists.
#include <string>
#include <vector>

namespace platform {

/// Notices that the services raise while the game starts (English texts, translated where they
/// are shown); the start screen takes them and shows them on its first frame. Main thread only.
class StartupNotices {
 public:
  /// Adds `text` once (a text already waiting is not added twice).
  static void Add(const std::string& text);
  /// The notices waiting now, which are then forgotten.
  static std::vector<std::string> Take();

 private:
  static inline std::vector<std::string> waiting_;  // added, not yet taken
};

}  // namespace platform
