/*
 * Initialises the game services and signs the player in anonymously, with the blocking calls on
 * background threads. SignIn runs InitServices first and goes on only if that very call did the
 * initialising, so concurrent callers do not sign in twice. Failures are thrown as
 * std::runtime_error to whoever awaits the task.
 */
#include "social/ServiceAuthenticator.h"

#include <stdexcept>

#include "engine/Log.h"
#include "platform/ServicesAuth.h"
#include "social/SocialServices.h"

namespace {

std::shared_ptr<platform::ServicesAuth> RequireAuth() {
  auto auth = SocialServices::Auth();
  if (!auth) throw std::runtime_error("the game has no connection to its online services");
  return auth;
}

struct Initialisation {
  bool initialised = false;  // the services are initialised now
  bool here = false;         // and this call did it
  std::string error;         // why it failed
};

}  // namespace

// Keeps ASCII letters, digits, spaces and hyphens and drops every other byte: "Ann_B#1" becomes
// "AnnB1". The result can be empty.
std::string ServiceAuthenticator::CleanProfileName(const std::string& profileName) {
  std::string clean;
  for (char c : profileName)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
      clean += c;
  return clean;
}

engine::Task<bool> ServiceAuthenticator::InitServices(std::optional<std::string> profileName) {
  std::shared_ptr<platform::ServicesAuth> auth = RequireAuth();
  // In any other state the call returns false at once and the profile name has no effect.
  if (auth->State() != platform::ServicesAuth::InitializationState::Uninitialized) co_return false;
  std::string profile = profileName ? CleanProfileName(*profileName) : std::string();
  // A second call in the same frame also gets here; the services' own state lets only one of
  // the two initialise.
  auto work = engine::RunInBackground([auth, profile] {
    Initialisation outcome;
    outcome.initialised = auth->Initialize(profile, &outcome.error, &outcome.here);
    return outcome;
  });
  // The worker returns its outcome by value, so nothing is shared between the threads; an error is
  // thrown here, in the coroutine.
  Initialisation outcome = co_await work;
  if (!outcome.error.empty()) throw std::runtime_error("the game services did not initialise: " + outcome.error);
  co_return outcome.initialised && outcome.here;
}

engine::Task<> ServiceAuthenticator::SignIn(std::optional<std::string> profileName) {
  engine::Task<bool> init = InitServices(std::move(profileName));
  bool initialisedHere = co_await init;
  // Returning here means only that another call did the initialising; its sign-in may still be
  // running.
  if (!initialisedHere) co_return;
  std::shared_ptr<platform::ServicesAuth> auth = RequireAuth();
  auto work = engine::RunInBackground([auth] { return auth->SignInAnonymously(); });
  platform::ServicesResult result = co_await work;
  if (!result.ok) throw std::runtime_error("the game services' sign-in failed: " + result.error);
  std::string name = auth->PlayerName();
  if (name.empty())
    engine::Debug::Log("Signed in to the game services as player {} (no name registered yet)", auth->PlayerId());
  else
    engine::Debug::Log("Signed in to the game services as \"{}\" (player {})", name, auth->PlayerId());
}
