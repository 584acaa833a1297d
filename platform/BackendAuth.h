#pragma once
// The backend's authentication (realtime database, push messaging): an anonymous user of its own.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ServicesConnection.h"

namespace platform {

/// Signs the installation in to the backend, which knows it by a user id apart from the
/// services player id, and tells its listeners when the current user changes. Blocking; safe
/// from several threads; listeners run on the thread whose sign-in changed the user.
class BackendAuth {
 public:
  using Listener = std::function<void(const std::string& userId)>;

  /// Talks through `connection` with the installation's credential in `dataFolder`.
  BackendAuth(std::shared_ptr<ServicesConnection> connection, std::string dataFolder);
  ~BackendAuth();
  BackendAuth(const BackendAuth&) = delete;
  BackendAuth& operator=(const BackendAuth&) = delete;

  /// Signs in anonymously (the same user on every run of the installation).
  ServicesResult SignInAnonymously();
  /// The current user's id ("" while none).
  std::string CurrentUserId() const;
  /// Adds a listener of the state-changed event: called with the new user id on every change.
  void OnStateChanged(Listener listener);
  /// The connection, carrying this user's session token once signed in.
  ServicesConnection& connection() { return *connection_; }

 private:
  std::shared_ptr<ServicesConnection> connection_;
  std::string dataFolder_;
  mutable std::mutex mutex_;
  std::string userId_;
  std::vector<Listener> listeners_;
};

}  // namespace platform
