/*
 * Signs the installation in with its stored credential, puts the session token on the shared
 * connection and tells listeners when the user id changes. The constructor also hands this sign-in
 * to the connection as its renewal, so a renewal takes the same path. The mutex guards the id and
 * the listener list, not the network call.
 */
#include "platform/BackendAuth.h"

#include "platform/InstallationCredential.h"
#include "platform/ServicesAuth.h"

namespace platform {

BackendAuth::BackendAuth(std::shared_ptr<ServicesConnection> connection, std::string dataFolder)
    : connection_(std::move(connection)), dataFolder_(std::move(dataFolder)) {
  connection_->SetRenewal([this] { return SignInAnonymously().ok; });
}

// The connection is shared and may outlive this object, so the callback that captured `this` is
// taken out.
BackendAuth::~BackendAuth() { connection_->SetRenewal(nullptr); }

ServicesResult BackendAuth::SignInAnonymously() {
  ServicesResult result;
  std::string credential;
  try {
    credential = InstallationCredential::LoadOrCreate(ServicesAuth::CredentialPath(dataFolder_, ""));
  } catch (const std::exception& e) {
    result.code = "credential";
    result.error = e.what();
    return result;
  }
  result = connection_->Call("POST", "/api/backend/anonymous", {{"credential", credential}});
  if (!result.ok) return result;
  std::string userId;
  try {
    // A missing key and a value of the wrong type both throw a json exception, and `userId_` then
    // keeps its old value.
    userId = result.body.at("userId");
    connection_->SetToken(result.body.at("token"));
  } catch (const nlohmann::json::exception&) {
    result.ok = false;
    result.code = "bad_answer";
    result.error = "the backend sign-in's answer lacks the user or the token";
    return result;
  }
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(mutex_);
    // A renewal for the same user has already replaced the token and ends here without calling
    // listeners.
    if (userId == userId_) return result;
    userId_ = userId;
    // Listeners run from a copy outside the lock, so they can call CurrentUserId or OnStateChanged
    // without deadlock.
    listeners = listeners_;
  }
  for (const Listener& listener : listeners) listener(userId);
  return result;
}

std::string BackendAuth::CurrentUserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

void BackendAuth::OnStateChanged(Listener listener) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(std::move(listener));
}

}  // namespace platform
