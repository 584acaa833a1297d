#pragma once
// The realtime database: JSON values by path; a player writes only under "users/<own id>".
#include <string>
#include <vector>

#include "server/ServiceModule.h"

namespace services {

/// Routes, for signed-in players:
///  GET /api/database/<path>  the raw JSON at the path (null when there is nothing)
///  PUT /api/database/<path>  the body (raw JSON) replaces what is at the path; null removes it
/// A path is 1 to 32 segments joined by "/", each 1 to 128 bytes without control characters and
/// without any of . $ # [ ] /. Objects are kept leaf by leaf, so that a read of a parent path sees
/// every child written below it.
class RealtimeDatabase final : public ServiceModule {
 public:
  explicit RealtimeDatabase(ServiceContext& context);
  void AddRoutes(Router& router) override;

  /// The segments of `path`; throws ApiError 400 when it breaks the rules above.
  static std::vector<std::string> Segments(const std::string& path);

 private:
  nlohmann::json Read(const std::string& path);
  void Write(const std::vector<std::string>& segments, const nlohmann::json& value);
  static void Flatten(const std::string& path, std::size_t depth, const nlohmann::json& value,
                      std::vector<std::pair<std::string, std::string>>& leaves);

  ServiceContext context_;  // a copy: it holds only references
};

}  // namespace services
