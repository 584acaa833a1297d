#pragma once
// How a services server is set up: where it keeps its files, where it listens, its limits.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace services {

/// The settings of one services server.
struct ServerOptions {
  std::string dataFolder;                 // certificate, key and the SQLite database live here
  std::string bindAddress = "127.0.0.1";  // the address to listen on
  int port = 0;                           // 0: a free port, reported by ServicesServer::Start
  int relayPort = 0;                      // the relay's UDP port; 0: a free one (allocations name it)
  std::string hostName;                   // the name clients use, added to the certificate
  std::string postgres;                   // a libpq connection string; empty: SQLite in dataFolder
  std::size_t maxRequestBytes = 64 * 1024;  // larger bodies get 413
  double requestsPerSecond = 50;            // each client's average rate; more gets 429
  double requestBurst = 100;                // requests a client may send at once
  std::chrono::seconds sessionLifetime{std::chrono::hours(24)};  // how long a session token lives
  // times lobby expiry and the relay's connect deadline; tests drive their own
  std::function<std::chrono::steady_clock::time_point()> steadyClock = std::chrono::steady_clock::now;
};

}  // namespace services
