#pragma once
// What a route handler gets: the checked request, its parsed JSON body and who sent it.
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace services {

/// A request that passed the router's checks (size, rate, JSON, and the token where required).
struct ApiRequest {
  const httplib::Request& http;     // the raw request (headers, query)
  std::vector<std::string> params;  // the route pattern's groups, in order
  nlohmann::json body;              // the parsed body; null when it was empty
  std::string playerId;             // the signed-in player; empty on public routes
  std::string client;               // the sender's address, for rates and the log

  /// The string member `name` of the body object; throws ApiError 400 when missing or not a string.
  const std::string& String(const char* name) const;
  /// The number member `name` of the body object; throws ApiError 400 when missing or not a number.
  double Number(const char* name) const;
  /// The query value `name`, if given.
  std::optional<std::string> Query(const char* name) const;
};

}  // namespace services
