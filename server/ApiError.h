#pragma once
// A refused request: the HTTP status, a short machine-readable code and a message for people.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

/// Thrown by a route handler to refuse a request; the router answers it as a JSON error.
class ApiError : public std::runtime_error {
 public:
  /// A refusal with `status` (4xx or 5xx), a code such as "bad_request" and a message.
  ApiError(int status, std::string code, const std::string& message);

  int status() const { return status_; }
  const std::string& code() const { return code_; }
  /// The answer's body: {"error": {"code": ..., "message": ...}}.
  nlohmann::json body() const;

  /// 400 "bad_request".
  static ApiError BadRequest(const std::string& message);
  /// 403 "forbidden".
  static ApiError Forbidden(const std::string& message);
  /// 404 "not_found".
  static ApiError NotFound(const std::string& message);

 private:
  int status_;        // the HTTP status of the answer
  std::string code_;  // machine-readable reason
};

}  // namespace services
