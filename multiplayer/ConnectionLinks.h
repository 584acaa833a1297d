#pragma once
// What connecting two devices needs from the layers above it: the run's game services and the
// sign-in. Scene 3's build fills them; an unset link logs an error when called.
#include <functional>
#include <memory>

#include "engine/Task.h"

namespace platform {
class ServicesAuth;
}

/// The links of the loaded scene for Matchmaking and Relay.
struct ConnectionLinks {
  ConnectionLinks();
  /// The game services' authentication of this run (null when the game has none).
  std::function<std::shared_ptr<platform::ServicesAuth>()> services;
  /// Signs in to the game services with no profile name; fails with the services' error.
  std::function<engine::Task<>()> signIn;

  /// The links of the loaded scene.
  static ConnectionLinks& links();
};
