#include "server/notify/NotificationRelayServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "server/friends/FriendsError.h"
#include "server/notify/NotificationRelay.h"

namespace services {

namespace {

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

}  // namespace

NotificationRelayServer::NotificationRelayServer(NotificationRelay& relay, Authenticate authenticate)
    : relay_(relay), authenticate_(std::move(authenticate)) {}

NotificationRelayServer::~NotificationRelayServer() { Stop(); }

int NotificationRelayServer::Start(const std::string& certFile, const std::string& keyFile, const std::string& host,
                                   int port) {
  Stop();
  server_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
  if (!server_->is_valid()) throw std::runtime_error("the notification relay cannot read its certificate " + certFile);
  server_->set_payload_max_length(8 * 1024);
  server_->set_read_timeout(10, 0);
  server_->Get(kPath, [this](const httplib::Request& request, httplib::Response& response) {
    std::optional<std::string> sender = authenticate_(request);
    if (!sender) {
      spdlog::warn("challenge refused from {}: no valid session token", request.remote_addr);
      Answer(response, 401, {{"error", "sign in first: the request has no valid session token"}});
      return;
    }
    try {
      relay_.Send(*sender, request.params);
      Answer(response, 200, {{"sent", true}});
    } catch (const FriendsError& e) {
      spdlog::warn("challenge of player {} refused: {}", *sender, e.what());
      Answer(response, e.status(), {{"error", e.what()}});
    }
  });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) Answer(response, response.status, {{"error", "no such resource"}});
  });
  const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    server_.reset();
    throw std::runtime_error("the notification relay cannot listen on " + host + ":" + std::to_string(port));
  }
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  spdlog::info("the notification relay listens on {}:{}", host, bound);
  return bound;
}

void NotificationRelayServer::Stop() {
  if (!server_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

}  // namespace services
