/*
 * Runs a separate HTTPS listener whose single route hands challenge requests to NotificationRelay.
 * Start sets up limits, error answers and the route on a local server object, binds it, and only
 * then keeps it and gives it a thread. Stop ends that thread before it frees the server, and both
 * Start and the destructor call it, so a restart replaces the old listener.
 */
#include "server/notify/NotificationRelayServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "server/RateLimiter.h"
#include "server/Router.h"
#include "server/ServerOptions.h"
#include "server/notify/NotificationRelay.h"

namespace services {

NotificationRelayServer::NotificationRelayServer(NotificationRelay& relay, Sessions& sessions,
                                                 const ServerOptions& options)
    : relay_(relay), sessions_(sessions), options_(options) {}

NotificationRelayServer::~NotificationRelayServer() { Stop(); }

int NotificationRelayServer::Start(const std::string& certFile, const std::string& keyFile) {
  Stop();
  auto server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
  if (!server->is_valid()) throw std::runtime_error("the notification relay cannot load " + certFile);
  rates_ = std::make_unique<RateLimiter>(options_.requestsPerSecond, options_.requestBurst);
  Router::GuardIntake(*server, *rates_, options_.maxRequestBytes);
  server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
    // A body means the request has already been answered with its own error, which must stay. An
    // unknown path arrives with status 404 and no body, and gets "not_found".
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Router::Refuse(req, res, res.status, res.status == 404 ? "not_found" : "http_error",
                   "the notification relay serves only GET /sendnotification/resources");
    return httplib::Server::HandlerResponse::Handled;
  }));
  router_ = std::make_unique<Router>(*server, sessions_);
  router_->Get(kPath, Access::Player, [this](const ApiRequest& request) {
    relay_.Send(request.playerId, request.http.params);
    // "sent" says that the checks passed and the message was handed on, not that a device received
    // it.
    return nlohmann::json{{"sent", true}};
  });
  const std::string& host = options_.bindAddress;
  const int port = options_.notificationPort;
  // bind_to_any_port returns the port it chose or a negative number, while bind_to_port returns
  // only a bool; both are brought to one form, the port or -1.
  const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  if (bound <= 0)
    throw std::runtime_error("the notification relay cannot listen on " + host + " port " + std::to_string(port) +
                             (port < 1024 ? " (a privileged port: set another notification port)" : ""));
  server_ = std::move(server);
  // The thread uses a raw pointer, so server_ must stay alive until it is joined. The wait that
  // follows lets Start return only once the listener is running.
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
  spdlog::info("services: the notification relay listens on https://{}:{}{}", host, bound, kPath);
  return bound;
}

void NotificationRelayServer::Stop() {
  if (!server_) return;
  server_->stop();
  // stop() makes listen_after_bind return; freeing the server before the join would pull it from
  // under the thread.
  if (thread_.joinable()) thread_.join();
  server_.reset();
  router_.reset();
}

}  // namespace services
