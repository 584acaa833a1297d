#pragma once
// A part of the services (time, authentication, leaderboard, ...) with its routes.
#include "server/Router.h"

namespace services {

class Storage;
class Sessions;
struct ServerOptions;

/// Ports that modules listen on besides the server's own, for the log and for tests.
struct ServicePorts {
  int notification = 0;  // the notification relay's HTTPS port (0 until it listens)
};

/// What every module may use: references to what the server owns, alive as long as the
/// modules; a module keeps a copy of it.
struct ServiceContext {
  Storage& storage;              // the documents and scores
  Sessions& sessions;            // session tokens
  const ServerOptions& options;  // the server's settings
  ServicePorts& ports;           // filled by the modules that listen on ports of their own
};

/// One module of the services; the server makes each once (ServiceModules.cpp) and keeps it
/// until it stops.
class ServiceModule {
 public:
  virtual ~ServiceModule() = default;
  /// Adds the module's routes.
  virtual void AddRoutes(Router& router) = 0;
  /// Ends what the module runs on its own (open streams, listeners) before the server stops.
  virtual void Stop() {}
};

}  // namespace services
