#pragma once
// The game's link to its services: HTTPS with JSON both ways and the session token.
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/CurlHttpClient.h"

namespace platform {

/// The end of one call to the services.
struct ServicesResult {
  bool ok = false;           // a 2xx answer with a JSON body arrived
  long status = 0;           // HTTP status (0 without an answer)
  std::string code;          // the server's error code ("invalid_token", ...), or "connection" / "bad_answer"
  std::string error;         // what went wrong, for the log (never holds the token)
  nlohmann::json body;       // the answer's JSON
};

/// Calls on one services server. The address must be https://; the server's certificate is
/// checked against `caFile` (empty: the system's store) and its host name always. Blocking and
/// safe from several threads; callers run it off the main thread.
class ServicesConnection {
 public:
  /// A connection to `baseUrl` (e.g. "https://127.0.0.1:8443").
  ServicesConnection(std::string baseUrl, std::string caFile);

  /// Sends `method` on `path` (with its query) with `body` as JSON (none when null) and the
  /// session token when one is set.
  ServicesResult Call(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr);

  /// Signs in again and sets a new token; true when it did. Called once when a call's token was
  /// refused as unknown or expired, before that call is sent a second time.
  void SetRenewal(std::function<bool()> renew);

  /// Sets the token sent with every later call (empty: none).
  void SetToken(std::string token);
  /// True when a session token is set.
  bool HasToken() const;
  const std::string& baseUrl() const { return baseUrl_; }

  /// `text` with every byte outside A-Z a-z 0-9 - _ . ~ percent-encoded, for one path segment or query value.
  static std::string Escape(const std::string& text);

 private:
  std::string baseUrl_;
  CurlHttpClient http_;
  mutable std::mutex mutex_;
  std::string token_;  // the session token; never logged
  std::function<bool()> renew_;  // signs in again (none: an expired session stays refused)
  ServicesResult Send(const std::string& method, const std::string& path, const nlohmann::json& body);
};

}  // namespace platform
