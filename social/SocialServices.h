#pragma once
// The game's clients of the online services that sign-in and the profiles go through.
#include <memory>
#include <string>

namespace platform {
class BackendAuth;
class RealtimeDatabaseClient;
class ServicesAuth;
}  // namespace platform

/// One set of clients for the run: the game services' authentication, the backend's and the
/// realtime database on the backend's session. Main thread only; the clients themselves may be
/// used from worker threads through the pointers handed out, which keep them alive.
class SocialServices {
 public:
  /// Clients of the server at `baseUrl` (https://), trusting `caFile`, with the installation's
  /// credential in `dataFolder`. Replaces any earlier set.
  static void Connect(const std::string& baseUrl, const std::string& caFile, const std::string& dataFolder);
  /// Connect with the settings "servicesUrl" and "tlsCaFile" and the player's folder; an empty
  /// address is logged as an error and leaves the game without clients.
  static void ConnectFromSettings();
  /// Drops the clients (work in flight keeps its own).
  static void Disconnect();

  /// The clients, or nullptr while not connected.
  static std::shared_ptr<platform::ServicesAuth> Auth();
  static std::shared_ptr<platform::BackendAuth> Backend();
  static std::shared_ptr<platform::RealtimeDatabaseClient> Database();

  /// True for the first call on the current clients: the caller is the one that signs in to the
  /// backend; every later caller takes the user that sign-in brings.
  static bool ClaimBackendSignIn();
};
