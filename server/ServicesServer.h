#pragma once
// The game's services as one HTTPS server: certificate, storage, rates, sessions and modules.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerOptions.h"

namespace httplib {
class SSLServer;
}

namespace services {

class RateLimiter;
class Router;
class ServiceModule;
class Sessions;
class Storage;

/// Serves every module's routes over HTTPS on its own threads until it is stopped or destroyed.
class ServicesServer {
 public:
  /// A server that is not started yet.
  explicit ServicesServer(ServerOptions options);
  ~ServicesServer();
  ServicesServer(const ServicesServer&) = delete;
  ServicesServer& operator=(const ServicesServer&) = delete;

  /// Makes the certificate if needed, opens the storage, binds and starts serving; returns the
  /// bound port. Throws std::runtime_error (or StorageError) when any of it fails.
  int Start();
  /// Stops serving and waits for the server's threads; harmless when not started.
  void Stop();

  /// The bound port (0 before Start).
  int port() const { return port_; }
  /// The base address clients use: https://<host>:<port>.
  std::string url() const;
  /// The certificate that clients trust (PEM).
  const std::string& certificatePath() const { return certificatePath_; }
  /// The storage in use (after Start).
  Storage& storage() { return *storage_; }

 private:
  void InstallChecks();

  ServerOptions options_;
  std::string certificatePath_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Sessions> sessions_;
  std::unique_ptr<RateLimiter> rates_;
  std::unique_ptr<httplib::SSLServer> http_;
  std::unique_ptr<Router> router_;
  std::vector<std::unique_ptr<ServiceModule>> modules_;
  std::thread thread_;  // runs the server's accept loop
  int port_ = 0;
};

}  // namespace services
