#pragma once
// The backend's realtime database: raw JSON by path.
#include <optional>
#include <string>

#include "platform/ServicesConnection.h"

namespace platform {

/// Reads and writes JSON values by path ("users/<id>", ...) through a signed-in connection.
/// The backend lets a player write only under "users/<own player id>". Blocking; thread-safe.
class RealtimeDatabaseClient {
 public:
  explicit RealtimeDatabaseClient(ServicesConnection& connection);

  /// The raw JSON at `path` ("null" when nothing is there), or nothing with `result` saying why.
  std::optional<std::string> GetRawJsonValue(const std::string& path, ServicesResult* result = nullptr);
  /// Replaces what is at `path` with the JSON text `json` ("null" removes it).
  ServicesResult SetRawJsonValue(const std::string& path, const std::string& json);

 private:
  static std::string Address(const std::string& path);

  ServicesConnection& connection_;
};

}  // namespace platform
