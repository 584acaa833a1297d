/*
 * Starts the backend sign-in in the background and keeps a main-thread copy of the current user
 * id. A state change on another thread just raises a flag; the next Update clears it and has
 * AuthStateChanged read the id.
 */
#include "social/AuthManager.h"

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/Task.h"
#include "platform/BackendAuth.h"
#include "social/SocialServices.h"

namespace {

// Takes the backend by shared pointer, so it stays alive for the sign-in even after OnDestroy
// drops the manager's own reference.
engine::Task<> SignInToBackend(std::shared_ptr<platform::BackendAuth> backend) {
  auto work = engine::RunInBackground([backend] { return backend->SignInAnonymously(); });
  platform::ServicesResult result = co_await work;
  if (result.ok)
    engine::Debug::Log("Signed in to the backend as user {}", backend->CurrentUserId());
  else
    engine::Debug::LogError("Backend sign-in failed: {}", result.error);
}

}  // namespace

void AuthManager::Awake() {
  engine::ClaimLongLivedInstance(Instance, this);
  InitializeBackend();
}

void AuthManager::InitializeBackend() {
  auth = SocialServices::Backend();
  if (!auth) {
    engine::Debug::LogError("AuthManager: the game has no connection to its online services; no backend user");
    return;
  }
  // The event comes on the thread of the sign-in; the user is taken over in the next frame.
  std::weak_ptr<Changes> changes = changes_;
  // The callback holds the flag weakly and never the manager, so an event after the manager is
  // gone finds nothing to set.
  auth->OnStateChanged([changes](const std::string&) {
    if (auto c = changes.lock()) {
      std::lock_guard lock(c->mutex);
      c->pending = true;
    }
  });
  if (SocialServices::ClaimBackendSignIn()) SignInToBackend(auth);  // runs to its end on its own
  AuthStateChanged();
}

void AuthManager::Update() {
  {
    std::lock_guard lock(changes_->mutex);
    if (!changes_->pending) return;
    // Cleared before the id is read, so a change arriving during the read triggers another one
    // next frame.
    changes_->pending = false;
  }
  AuthStateChanged();
}

void AuthManager::AuthStateChanged() {
  if (!auth) return;
  std::string current = auth->CurrentUserId();
  std::optional<std::string> now = current.empty() ? std::nullopt : std::optional<std::string>(current);
  if (now != user) user = std::move(now);
}

void AuthManager::OnDestroy() { auth.reset(); }
