#pragma once
// The notification relay's own HTTPS listener (port 444 unless a setting says otherwise), which
// answers GET "/sendnotification/resources".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
struct Request;
}  // namespace httplib

namespace services {

class NotificationRelay;

/// One HTTPS listener for challenge requests. Only a signed-in player may send.
class NotificationRelayServer {
 public:
  /// The signed-in player of a request (from its bearer token); none when it has no valid token.
  using Authenticate = std::function<std::optional<std::string>(const httplib::Request&)>;
  static constexpr const char* kPath = "/sendnotification/resources";

  NotificationRelayServer(NotificationRelay& relay, Authenticate authenticate);
  ~NotificationRelayServer();
  NotificationRelayServer(const NotificationRelayServer&) = delete;
  NotificationRelayServer& operator=(const NotificationRelayServer&) = delete;

  /// Listens on `host`:`port` (0: a free port) with the server's certificate and key; returns the
  /// bound port. Throws std::runtime_error when it cannot listen.
  int Start(const std::string& certFile, const std::string& keyFile, const std::string& host, int port);
  /// Stops listening and waits for the listener's thread.
  void Stop();

 private:
  NotificationRelay& relay_;                   // checks and sends the challenges
  Authenticate authenticate_;                  // see Authenticate
  std::unique_ptr<httplib::SSLServer> server_;  // the listener while started
  std::thread thread_;                         // runs it
};

}  // namespace services
