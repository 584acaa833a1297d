#pragma once
// The backend sign-in (realtime database, push messaging) and its current user.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace platform {
class BackendAuth;
}

/// Long-lived. Signs in to the backend when created and follows the backend's current user,
/// whose id goes into the player's profile record. Only the first sign-in of the run is made;
/// a later copy takes the user that one brings.
class AuthManager : public engine::Component {
 public:
  /// The one kept copy; set by the first copy created.
  static inline AuthManager* Instance = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The backend's current user id as last seen, or nothing.
  const std::optional<std::string>& getUser() const { return user; }

  /// Starts the backend sign-in (unless one was started already) and takes over the user the
  /// backend holds now.
  void InitializeBackend();
  /// Takes the backend's current user when it differs from `user`.
  void AuthStateChanged();

  std::shared_ptr<platform::BackendAuth> auth;  // the backend's authentication; dropped on destroy
  std::optional<std::string> user;              // the backend's current user id, or none

 private:
  // Set from the backend's threads by its state-changed event; read by the main thread.
  struct Changes {
    std::mutex mutex;
    bool pending = false;
  };
  std::shared_ptr<Changes> changes_ = std::make_shared<Changes>();
};
