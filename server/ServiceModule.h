#pragma once
// A part of the services (time, authentication, leaderboard, ...) with its routes.
#include "server/Router.h"

namespace services {

class Storage;
class Sessions;
struct ServerOptions;

/// What every module may use: references to what the server owns, alive as long as the
/// modules; a module keeps a copy of it.
struct ServiceContext {
  Storage& storage;              // the documents and scores
  Sessions& sessions;            // session tokens
  const ServerOptions& options;  // the server's settings
};

/// One module of the services; the server makes each once (ServiceModules.cpp) and keeps it
/// until it stops.
class ServiceModule {
 public:
  virtual ~ServiceModule() = default;
  /// Adds the module's routes.
  virtual void AddRoutes(Router& router) = 0;
};

}  // namespace services
