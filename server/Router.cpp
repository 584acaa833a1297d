/*
 * Turns module handlers into HTTP server handlers that share the same steps. A registration call
 * wraps the handler in Json, unless it is raw, and then in Wrap. For each request Wrap collects
 * the pattern's groups, checks the session token where the route needs a player, parses the body
 * and calls the handler. An ApiError thrown in any of these steps ends in Refuse, which writes the
 * JSON error and logs it.
 */
#include "server/Router.h"

#include <spdlog/spdlog.h>

#include "server/ApiError.h"
#include "server/auth/Sessions.h"

namespace services {

namespace {

constexpr int kMaxJsonDepth = 64;  // deeper bodies are refused before they are built

// An empty text gives null instead of a parse error, so requests without a body pass; a handler
// that then asks for a member refuses them.
nlohmann::json ParseBody(const std::string& text) {
  if (text.empty()) return nullptr;
  nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // ApiError is not a parse_error, so it passes the catch below and keeps its own message.
    if (depth > kMaxJsonDepth) throw ApiError::BadRequest("the body nests deeper than 64 levels");
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes the body, which may hold a credential: only the place goes out.
    throw ApiError::BadRequest("the body is not JSON (at byte " + std::to_string(e.byte) + ")");
  }
}

std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  // The scheme is matched with exact case, and a header holding nothing after "Bearer " counts as
  // no token.
  if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return {};
  return header.substr(kScheme.size());
}

}  // namespace

// Both references are kept and the registered handlers capture this router, so all three must
// outlive the serving of requests.
Router::Router(httplib::Server& server, Sessions& sessions) : server_(server), sessions_(sessions) {}

void Router::Get(const std::string& pattern, Access access, Handler handler) {
  server_.Get(pattern, Wrap(access, Json(std::move(handler))));
}

void Router::Post(const std::string& pattern, Access access, Handler handler) {
  server_.Post(pattern, Wrap(access, Json(std::move(handler))));
}

void Router::Put(const std::string& pattern, Access access, Handler handler) {
  server_.Put(pattern, Wrap(access, Json(std::move(handler))));
}

void Router::Delete(const std::string& pattern, Access access, Handler handler) {
  server_.Delete(pattern, Wrap(access, Json(std::move(handler))));
}

void Router::GetRaw(const std::string& pattern, Access access, RawHandler handler) {
  server_.Get(pattern, Wrap(access, std::move(handler)));
}

Router::RawHandler Router::Json(Handler handler) {
  return [handler = std::move(handler)](const ApiRequest& request, httplib::Response& res) {
    res.status = 200;
    // The handler runs before the content is set, so when it throws, Refuse replaces the status
    // 200 set above.
    res.set_content(handler(request).dump(), "application/json");
  };
}

httplib::Server::Handler Router::Wrap(Access access, RawHandler handler) {
  return [this, access, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      ApiRequest request{req, {}, nullptr, {}, req.remote_addr};
      // Match 0 is the whole path, so the groups start at 1 and the first becomes params[0].
      for (std::size_t i = 1; i < req.matches.size(); ++i) request.params.push_back(req.matches[i].str());
      if (access == Access::Player) {
        const std::string token = BearerToken(req);
        if (token.empty()) throw ApiError(401, "unauthenticated", "sign in first: the request carries no session token");
        std::optional<std::string> player = sessions_.PlayerOf(token);
        if (!player) throw ApiError(401, "invalid_token", "the session token is unknown or expired: sign in again");
        request.playerId = *player;
      }
      // Parsing comes after the token check, so a caller without a session gets 401 even when the
      // body is malformed.
      request.body = ParseBody(req.body);
      handler(request, res);
    } catch (const ApiError& e) {
      Refuse(req, res, e.status(), e.code(), e.what());
    }
  };
}

void Router::Refuse(const httplib::Request& req, httplib::Response& res, int status, const std::string& code,
                    const std::string& message) {
  res.status = status;
  res.set_content(ApiError(status, code, message).body().dump(), "application/json");
  spdlog::warn("services: refused {} {} from {}: {} {}: {}", req.method, req.path, req.remote_addr, status, code,
               message);
}

}  // namespace services
