#pragma once
// The one way to add an HTTP route to the services. A module calls, for example,
//
//   router.Post(R"(/api/leaderboards/([A-Za-z0-9_-]{1,50})/scores)", Access::Player,
//               [this](const ApiRequest& request) { return Submit(request); });
//
// and its handler gets a request whose size, rate, JSON body and (for Access::Player) session
// token were checked, with `request.playerId` the signed-in player and `request.params` the
// pattern's groups. It returns the answer's JSON (status 200) or throws ApiError to refuse;
// every refusal goes out as {"error": {"code", "message"}} with a line in the log.
#include <functional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/ApiRequest.h"

namespace services {

class Sessions;

/// Who may call a route.
enum class Access {
  Public,  // anyone (sign-in, time)
  Player,  // a signed-in player: the request carries "Authorization: Bearer <token>"
};

/// Registers routes on the HTTP server with the checks every route shares.
class Router {
 public:
  /// Answers with the returned JSON, status 200.
  using Handler = std::function<nlohmann::json(const ApiRequest&)>;
  /// Fills the response itself (an event stream, for example); refusals still go out as JSON.
  using RawHandler = std::function<void(const ApiRequest&, httplib::Response&)>;

  /// Routes on `server`, with tokens checked against `sessions`.
  Router(httplib::Server& server, Sessions& sessions);

  /// GET on the regular expression `pattern` (the whole path must match).
  void Get(const std::string& pattern, Access access, Handler handler);
  /// POST with a JSON body.
  void Post(const std::string& pattern, Access access, Handler handler);
  /// PUT with a JSON body.
  void Put(const std::string& pattern, Access access, Handler handler);
  /// DELETE.
  void Delete(const std::string& pattern, Access access, Handler handler);
  /// GET whose handler writes the response itself.
  void GetRaw(const std::string& pattern, Access access, RawHandler handler);

  /// Answers `res` with the JSON error and logs the refusal (no header or body goes to the log).
  static void Refuse(const httplib::Request& req, httplib::Response& res, int status, const std::string& code,
                     const std::string& message);

 private:
  httplib::Server::Handler Wrap(Access access, RawHandler handler);
  static RawHandler Json(Handler handler);

  httplib::Server& server_;
  Sessions& sessions_;
};

}  // namespace services
