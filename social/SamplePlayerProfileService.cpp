/*
 * Reads and writes player profiles as JSON records, with the blocking database calls on background
 * threads. A lookup tries the cache, then the database, and stores what it read for the next
 * lookup. A write checks that the record belongs to the signed-in player and is then started
 * without being awaited, so createUser returns before its outcome is known.
 */
#include "social/SamplePlayerProfileService.h"

#include <stdexcept>

#include "engine/Log.h"
#include "platform/RealtimeDatabaseClient.h"
#include "platform/ServicesAuth.h"
#include "social/CacheManeger.h"
#include "social/SocialServices.h"

namespace {

std::string RecordPath(const std::string& playerId) { return "users/" + playerId; }

// Takes its arguments by value because createUser does not wait: the coroutine has to own them
// after its caller has returned.
engine::Task<> Write(std::shared_ptr<platform::RealtimeDatabaseClient> database, std::string path, std::string json) {
  auto work = engine::RunInBackground([database, path, json] { return database->SetRawJsonValue(path, json); });
  platform::ServicesResult result = co_await work;
  if (!result.ok) throw std::runtime_error("the profile record " + path + " was not written: " + result.error);
}

}  // namespace

SamplePlayerProfileService::SamplePlayerProfileService()
    : databaseReference(SocialServices::Database()), player_(SocialServices::Auth()) {}

engine::Task<std::optional<User>> SamplePlayerProfileService::GetUserAsync(std::optional<std::string> playerId) {
  CacheManeger* cache = CacheManeger::Instance;
  if (!cache) engine::Debug::LogError("Profiles: no CacheManeger in the game; the profile is read without the cache");
  if (cache && playerId)
    if (std::optional<User> hit = cache->getUser(*playerId)) co_return hit;
  // No id gives a default-constructed User, not an empty optional, and needs no database.
  if (!playerId || playerId->empty()) co_return User();
  if (!databaseReference) throw std::runtime_error("the game has no connection to its online services");
  // The worker shares ownership of the client through this copy and never touches the service,
  // which may be replaced while the read is running.
  auto database = databaseReference;
  auto work = engine::RunInBackground([database, path = RecordPath(*playerId)] {
    platform::ServicesResult result;
    std::optional<std::string> json = database->GetRawJsonValue(path, &result);
    if (!json) throw std::runtime_error("the profile record " + path + " could not be read: " + result.error);
    return *json;
  });
  std::string json = co_await work;
  // The cache pointer is fetched afresh below, since the component may have gone during the wait.
  std::optional<User> user = User::FromJson(json);
  // Only a profile that exists is kept: a player without one is asked for again next time.
  if (CacheManeger::Instance) CacheManeger::Instance->setUser(user);
  co_return user;
}

void SamplePlayerProfileService::createUser(User user) {
  std::string json = user.ToJson();
  // An empty id or one of spaces only is dropped without a log entry.
  if (user.playerId.find_first_not_of(' ') == std::string::npos) return;
  if (!databaseReference || !player_) {
    engine::Debug::LogError("Profiles: the game has no connection to its online services; the profile of {} "
                            "is not written", user.playerId);
    return;
  }
  // The server refuses it too; the game does not even send it.
  std::string own = player_->PlayerId();
  // With nobody signed in, own is empty while the id cannot be, after the blank check above, so
  // the write is refused.
  if (user.playerId != own) {
    engine::Debug::LogError("Profiles: refused to write the profile of player {}: a player writes only their own "
                            "(signed in as {})", user.playerId, own.empty() ? "nobody" : own);
    return;
  }
  Write(databaseReference, RecordPath(user.playerId), std::move(json));  // runs to its end on its own
}
