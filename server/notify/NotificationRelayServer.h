#pragma once
// The notification relay's own HTTPS listener (port 444 unless the server's settings say
// otherwise), which answers GET "/sendnotification/resources" for signed-in players.
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace services {

class NotificationRelay;
class RateLimiter;
class Router;
class Sessions;
struct ServerOptions;

/// One HTTPS listener for challenge requests, with the services' token check, request size
/// bound and per-client rate.
class NotificationRelayServer {
 public:
  static constexpr const char* kPath = "/sendnotification/resources";

  NotificationRelayServer(NotificationRelay& relay, Sessions& sessions, const ServerOptions& options);
  ~NotificationRelayServer();
  NotificationRelayServer(const NotificationRelayServer&) = delete;
  NotificationRelayServer& operator=(const NotificationRelayServer&) = delete;

  /// Listens on the server's address and notification port (0: a free one) with the given
  /// certificate and key; returns the bound port. Throws std::runtime_error when it cannot.
  int Start(const std::string& certFile, const std::string& keyFile);
  /// Stops listening and waits for the listener's thread; harmless when not started.
  void Stop();

 private:
  NotificationRelay& relay_;                    // checks and sends the challenges
  Sessions& sessions_;                          // whose token a request carries
  const ServerOptions& options_;                // address, port and limits
  std::unique_ptr<RateLimiter> rates_;          // per-client rate
  std::unique_ptr<httplib::SSLServer> server_;  // the listener while started
  std::unique_ptr<Router> router_;              // its one route
  std::thread thread_;                          // runs it
};

}  // namespace services
