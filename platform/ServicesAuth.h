#pragma once
// The game services' authentication: initialisation, anonymous sign-in and the player's name.
#include <memory>
#include <mutex>
#include <string>

#include "platform/ServicesConnection.h"

namespace platform {

/// Signs the installation in to the game services and keeps who it is. Blocking; callers run it
/// off the main thread. Safe from several threads.
class ServicesAuth {
 public:
  /// Where the services stand.
  enum class InitializationState { Uninitialized, Initializing, Initialized };

  /// Talks through `connection` and keeps the installation's credential in `dataFolder`.
  ServicesAuth(std::shared_ptr<ServicesConnection> connection, std::string dataFolder);
  ~ServicesAuth();
  ServicesAuth(const ServicesAuth&) = delete;
  ServicesAuth& operator=(const ServicesAuth&) = delete;

  /// Initialises the services for the profile `profile` (empty: the default one; letters,
  /// digits, spaces and hyphens, at most 30), each profile a player of its own. Does the work
  /// only while uninitialised; true when the services are initialised afterwards.
  /// `initialisedHere`, when given, says whether this very call did the initialisation.
  bool Initialize(const std::string& profile = "", std::string* error = nullptr, bool* initialisedHere = nullptr);
  InitializationState State() const;

  /// Signs in with the installation's credential: the same player on every run. Needs Initialize.
  ServicesResult SignInAnonymously();
  /// Sets the player's name; the services store it with "#" and four digits appended.
  ServicesResult UpdatePlayerName(const std::string& name);

  bool IsSignedIn() const;
  /// The services player id ("" until signed in).
  std::string PlayerId() const;
  /// The player's name as stored ("" until signed in or while it has none).
  std::string PlayerName() const;
  /// The connection, carrying this player's session token once signed in.
  ServicesConnection& connection() { return *connection_; }

  /// The credential file of `profile` in `dataFolder`.
  static std::string CredentialPath(const std::string& dataFolder, const std::string& profile);

 private:
  std::shared_ptr<ServicesConnection> connection_;
  std::string dataFolder_;
  mutable std::mutex mutex_;
  InitializationState state_ = InitializationState::Uninitialized;
  std::string credential_;  // the installation's secret; never logged
  std::string playerId_;
  std::string playerName_;
};

}  // namespace platform
