/*
 * Gives an installation its identity with the services. Initialize loads or creates the
 * credential, SignInAnonymously trades it for a player and a session token, and the token goes to
 * the shared connection. The same sign-in serves as the connection's renewal, so a call made there
 * can come back into this object. For that reason mutex_ guards the fields only briefly and is not
 * held during a network call.
 */
#include "platform/ServicesAuth.h"

#include <filesystem>

#include "platform/InstallationCredential.h"

namespace platform {

namespace {

// The name becomes part of a file name: without slashes or dots it cannot lead out of the data
// folder. An empty name passes and means the default profile.
bool ValidProfile(const std::string& profile) {
  if (profile.size() > 30) return false;
  for (char c : profile)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'))
      return false;
  return true;
}

}  // namespace

ServicesAuth::ServicesAuth(std::shared_ptr<ServicesConnection> connection, std::string dataFolder)
    : connection_(std::move(connection)), dataFolder_(std::move(dataFolder)) {
  connection_->SetRenewal([this] { return SignInAnonymously().ok; });
}

// The connection is shared and may live longer, and its renewal hook captures this object.
ServicesAuth::~ServicesAuth() { connection_->SetRenewal(nullptr); }

std::string ServicesAuth::CredentialPath(const std::string& dataFolder, const std::string& profile) {
  std::string name = profile.empty() ? "services-installation.key" : "services-installation-" + profile + ".key";
  return (std::filesystem::path(dataFolder) / name).string();
}

bool ServicesAuth::Initialize(const std::string& profile, std::string* error, bool* initialisedHere) {
  if (initialisedHere) *initialisedHere = false;
  {
    std::lock_guard lock(mutex_);
    // Only the first caller goes on. After profile "A" is initialised, a call with "B" returns
    // true but keeps A's credential; a call during Initializing returns false at once.
    if (state_ != InitializationState::Uninitialized) return state_ == InitializationState::Initialized;
    state_ = InitializationState::Initializing;
  }
  std::string credential, problem;
  if (!ValidProfile(profile)) {
    problem = "the profile name \"" + profile + "\" holds characters other than letters, digits, spaces and hyphens";
  } else {
    // File work runs without the lock, so State does not block on it; the Initializing state keeps
    // other callers out.
    try {
      credential = InstallationCredential::LoadOrCreate(CredentialPath(dataFolder_, profile));
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  std::lock_guard lock(mutex_);
  if (!problem.empty()) {
    if (error) *error = problem;
    // Back to the start, so that a later call can try again.
    state_ = InitializationState::Uninitialized;
    return false;
  }
  credential_ = std::move(credential);
  state_ = InitializationState::Initialized;
  if (initialisedHere) *initialisedHere = true;
  return true;
}

ServicesAuth::InitializationState ServicesAuth::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

ServicesResult ServicesAuth::SignInAnonymously() {
  std::string credential;
  {
    std::lock_guard lock(mutex_);
    if (state_ != InitializationState::Initialized) {
      ServicesResult refused;
      refused.code = "not_initialized";
      refused.error = "sign-in before the services were initialised";
      return refused;
    }
    credential = credential_;
  }
  ServicesResult result = connection_->Call("POST", "/api/auth/anonymous", {{"credential", credential}});
  if (!result.ok) return result;
  // A missing field or one that is not a string throws here and turns the reply into "bad_answer".
  try {
    std::string token = result.body.at("token");
    std::lock_guard lock(mutex_);
    playerId_ = result.body.at("playerId");
    playerName_ = result.body.at("playerName");
    connection_->SetToken(std::move(token));
  } catch (const nlohmann::json::exception&) {
    result.ok = false;
    result.code = "bad_answer";
    result.error = "the sign-in's answer lacks the player or the token";
  }
  return result;
}

ServicesResult ServicesAuth::UpdatePlayerName(const std::string& name) {
  // Called without mutex_, because a refused token makes the connection run SignInAnonymously,
  // which locks it.
  ServicesResult result = connection_->Call("POST", "/api/auth/name", {{"name", name}});
  if (!result.ok) return result;
  if (!result.body.contains("playerName") || !result.body["playerName"].is_string()) {
    result.ok = false;
    result.code = "bad_answer";
    result.error = "the name's answer lacks the name";
    return result;
  }
  std::lock_guard lock(mutex_);
  playerName_ = result.body["playerName"];
  return result;
}

bool ServicesAuth::IsSignedIn() const {
  std::lock_guard lock(mutex_);
  // Nothing here clears playerId_, so this does not tell whether the token is still accepted.
  return !playerId_.empty();
}

std::string ServicesAuth::PlayerId() const {
  std::lock_guard lock(mutex_);
  return playerId_;
}

std::string ServicesAuth::PlayerName() const {
  std::lock_guard lock(mutex_);
  return playerName_;
}

}  // namespace platform
