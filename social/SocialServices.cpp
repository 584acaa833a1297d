/*
 * Holds the one current set of online clients behind a shared pointer that Connect replaces and
 * Disconnect drops. The game services get a connection of their own, while the backend's sign-in
 * and the database share a second one. Each accessor hands out a pointer to one client that owns
 * the whole set, so clients in use outlive a replacement. The claim on the backend sign-in lives
 * in the set too, so a new set starts unclaimed.
 */
#include "social/SocialServices.h"

#include "engine/Log.h"
#include "platform/BackendAuth.h"
#include "platform/DataFolder.h"
#include "platform/RealtimeDatabaseClient.h"
#include "platform/ServicesAuth.h"
#include "platform/Settings.h"

namespace {

// Members are destroyed last to first, so the database, which was given a reference to
// backendConnection, goes before it.
struct Clients {
  std::shared_ptr<platform::ServicesAuth> auth;
  std::shared_ptr<platform::ServicesConnection> backendConnection;
  std::shared_ptr<platform::BackendAuth> backend;
  std::shared_ptr<platform::RealtimeDatabaseClient> database;
  bool backendSignInClaimed = false;
};

std::shared_ptr<Clients>& Current() {
  static std::shared_ptr<Clients> clients;
  return clients;
}

// A pointer to one client that keeps the whole set alive (the database needs its connection).
template <class T>
std::shared_ptr<T> Share(const std::shared_ptr<Clients>& clients, const std::shared_ptr<T>& client) {
  if (!clients) return nullptr;
  return std::shared_ptr<T>(clients, client.get());
}

}  // namespace

void SocialServices::Connect(const std::string& baseUrl, const std::string& caFile, const std::string& dataFolder) {
  auto clients = std::make_shared<Clients>();
  clients->auth = std::make_shared<platform::ServicesAuth>(
      std::make_shared<platform::ServicesConnection>(baseUrl, caFile), dataFolder);
  clients->backendConnection = std::make_shared<platform::ServicesConnection>(baseUrl, caFile);
  clients->backend = std::make_shared<platform::BackendAuth>(clients->backendConnection, dataFolder);
  clients->database = std::make_shared<platform::RealtimeDatabaseClient>(*clients->backendConnection);
  // Swapped in only once complete: if a constructor above throws, the earlier set stays current.
  Current() = std::move(clients);
}

void SocialServices::ConnectFromSettings() {
  const platform::Settings& settings = platform::Settings::Current();
  std::string url = settings.GetString("servicesUrl", "");
  if (url.empty()) {
    engine::Debug::LogError("Online services: no services server (the setting \"servicesUrl\" is empty); "
                            "sign-in and profiles are off for this run");
    // Drops an earlier set as well, so the accessors return nullptr until the next Connect.
    Disconnect();
    return;
  }
  Connect(url, settings.GetString("tlsCaFile", ""), platform::PersistentDataFolder());
}

void SocialServices::Disconnect() { Current().reset(); }

std::shared_ptr<platform::ServicesAuth> SocialServices::Auth() { return Share(Current(), Current() ? Current()->auth : nullptr); }

std::shared_ptr<platform::BackendAuth> SocialServices::Backend() {
  return Share(Current(), Current() ? Current()->backend : nullptr);
}

std::shared_ptr<platform::RealtimeDatabaseClient> SocialServices::Database() {
  return Share(Current(), Current() ? Current()->database : nullptr);
}

bool SocialServices::ClaimBackendSignIn() {
  if (!Current() || Current()->backendSignInClaimed) return false;
  // Nothing gives a claim back, even after a failed sign-in.
  Current()->backendSignInClaimed = true;
  return true;
}
