#pragma once
// Sign-in to the game services: only the call that initialises them signs in.
#include <optional>
#include <string>

#include "engine/Task.h"

/// Stateless; works on SocialServices::Auth().
class ServiceAuthenticator {
 public:
  /// Initialises the services and, when this call was the one that initialised them, signs in
  /// anonymously. A call that finds them initialising or initialised does nothing. Fails with
  /// the services' error (also when the game has no services).
  static engine::Task<> SignIn(std::optional<std::string> profileName = std::nullopt);
  /// True when this call initialised the services and they are initialised now.
  static engine::Task<bool> InitServices(std::optional<std::string> profileName);
  /// `profileName` less every character but ASCII letters, digits, spaces and hyphens.
  static std::string CleanProfileName(const std::string& profileName);
};
