/*
 * Runs the services behind one HTTPS listener. Start builds things in the order they depend on
 * each other: certificate, storage, sessions and rate limiter, then the HTTP server, its checks,
 * the router and the modules' routes, and last the port and the thread that accepts connections. A
 * request passes the rate check before routing, and failures come back through Router::Refuse. A
 * non-null http_ is what marks the server as started, for Start and Stop alike.
 */
#include "server/ServicesServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <stdexcept>

#include "server/PostgresStorage.h"
#include "server/RateLimiter.h"
#include "server/Router.h"
#include "server/SelfSignedCertificate.h"
#include "server/ServiceModules.h"
#include "server/SqliteStorage.h"
#include "server/auth/Sessions.h"

namespace services {

ServicesServer::ServicesServer(ServerOptions options) : options_(std::move(options)) {}

ServicesServer::~ServicesServer() { Stop(); }

int ServicesServer::Start() {
  if (http_) throw std::logic_error("the services server is already started");
  if (options_.dataFolder.empty()) throw std::runtime_error("the services server needs a data folder");
  SelfSignedCertificate certificate = SelfSignedCertificate::Ensure(options_.dataFolder, options_.hostName);
  certificatePath_ = certificate.certificatePath();
  // An empty connection string picks SQLite, so a server without further settings keeps its data
  // beside the certificate.
  if (options_.postgres.empty())
    storage_ = std::make_unique<SqliteStorage>((std::filesystem::path(options_.dataFolder) / "services.db").string());
  else
    storage_ = std::make_unique<PostgresStorage>(options_.postgres);
  sessions_ = std::make_unique<Sessions>(options_.sessionLifetime);
  rates_ = std::make_unique<RateLimiter>(options_.requestsPerSecond, options_.requestBurst);

  auto http = std::make_unique<httplib::SSLServer>(certificate.certificatePath().c_str(), certificate.keyPath().c_str());
  if (!http->is_valid()) throw std::runtime_error("the services server cannot load " + certificate.certificatePath());
  // http_ is set only once the certificate has loaded: a throw before this point leaves the server
  // counted as not started.
  http_ = std::move(http);
  InstallChecks();
  router_ = std::make_unique<Router>(*http_, *sessions_);
  ServiceContext context{*storage_, *sessions_, options_};
  modules_ = MakeServiceModules(context);
  for (auto& module : modules_) module->AddRoutes(*router_);

  // Both ways of binding end in one check: a free port comes back as its number, a fixed one as
  // itself, and a failure as -1.
  port_ = options_.port == 0 ? http_->bind_to_any_port(options_.bindAddress)
                             : (http_->bind_to_port(options_.bindAddress, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    port_ = 0;
    http_.reset();
    throw std::runtime_error("the services server cannot listen on " + options_.bindAddress + " port " +
                             std::to_string(options_.port));
  }
  // The port is already bound here, so a failure to bind is thrown from Start and not lost on this
  // thread.
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // stop() only reaches a loop that runs: wait for it, so that a quick Stop cannot hang.
  while (!http_->is_running()) std::this_thread::yield();
  spdlog::info("services: listening on https://{}:{} (data in {})", options_.bindAddress, port_, options_.dataFolder);
  return port_;
}

void ServicesServer::Stop() {
  if (!http_) return;
  // The order matters: the thread runs inside http_, so it must have ended before http_ is
  // destroyed.
  http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
  port_ = 0;
}

std::string ServicesServer::url() const {
  std::string host = options_.hostName.empty() ? options_.bindAddress : options_.hostName;
  if (host == "0.0.0.0" || host == "::") host = "127.0.0.1";
  return "https://" + host + ":" + std::to_string(port_);
}

void ServicesServer::InstallChecks() {
  http_->set_payload_max_length(options_.maxRequestBytes);
  // Rates are counted by remote address, so clients behind one address share a budget. Unhandled
  // lets the request go on to its route.
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (rates_->Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Retry-After", "1");
    Router::Refuse(req, res, 429, "rate_limited", "too many requests: slow down");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers that the HTTP layer makes itself (no route, a body over the limit) become JSON errors too.
  http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
    // An answer that already has a body keeps it; only empty ones are filled in here.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (res.status == 413)
      Router::Refuse(req, res, 413, "too_large", "the request is larger than the server takes");
    else if (res.status == 404)
      Router::Refuse(req, res, 404, "not_found", "no such route");
    else
      Router::Refuse(req, res, res.status, "http_error", "the request could not be served");
    return httplib::Server::HandlerResponse::Handled;
  }));
  // The exception's text goes to the log only, and the client gets a fixed message. Something
  // thrown that is no std::exception is logged as "unknown".
  http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    spdlog::error("services: {} {} failed: {}", req.method, req.path, what);
    Router::Refuse(req, res, 500, "internal", "the server failed to answer");
  });
}

}  // namespace services
