#pragma once
// The installation's secret for the services' anonymous sign-in, kept in the player's folder.
#include <string>

namespace platform {

/// A random 32-byte secret (64 hex digits) in a file readable by its owner only (mode 0600);
/// made at the first use. The services know the installation by it; it is never logged.
class InstallationCredential {
 public:
  /// The credential in `path`, made when the file is missing. Throws std::runtime_error when the
  /// file cannot be read or written, or holds no credential (it is then left as it is).
  static std::string LoadOrCreate(const std::string& path);
};

}  // namespace platform
