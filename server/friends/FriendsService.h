#pragma once
// Friends: requests, friendships, blocks, presence and a friend's messages, with the events that
// tell the other player's client of each change.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "server/events/EventHub.h"
#include "server/ApiError.h"
#include "server/friends/SocialStore.h"

namespace services {

/// The friends service of one server. Every call acts for `self`, the signed-in player; it
/// throws ApiError for a refused request. Thread-safe.
class FriendsService {
 public:
  /// `playerExists` says whether an id belongs to a signed-up player; `now` gives Unix seconds.
  FriendsService(SocialStore& store, EventHub& events, std::function<bool(const std::string&)> playerExists,
                 std::function<std::int64_t()> now);

  /// Asks `other` to be a friend, or makes the two friends when `other` had asked already.
  /// Returns the relationship that results ({"type": "outgoingRequest" or "friend", "member"}).
  nlohmann::json AddFriend(const std::string& self, const std::string& other);
  /// Ends the friendship with `other`.
  void DeleteFriend(const std::string& self, const std::string& other);
  /// Withdraws the request to `other` or declines the request from `other`.
  void DeleteRequest(const std::string& self, const std::string& other);
  /// Blocks `other`: their friendship and requests end, and neither can ask the other again.
  void AddBlock(const std::string& self, const std::string& other);
  /// Lifts the block of `other`.
  void DeleteBlock(const std::string& self, const std::string& other);
  /// Sets the player's own presence and tells their friends. `activity` is an object or null.
  nlohmann::json SetPresence(const std::string& self, Availability availability, const nlohmann::json& activity);
  /// Marks a player whose client went away as offline and tells their friends.
  void MarkOffline(const std::string& self);
  /// Sends a friend a message object.
  void SendMessage(const std::string& self, const std::string& other, const nlohmann::json& message);

  /// {"friends": [...], "incomingRequests": [...], "outgoingRequests": [...], "blocks": [...]},
  /// each a list of relationships; only friends carry a presence.
  nlohmann::json Relationships(const std::string& self);

 private:
  void CheckOther(const std::string& self, const std::string& other) const;
  nlohmann::json Member(const std::string& id, bool withPresence);
  nlohmann::json Relationship(const char* type, const std::string& id, bool withPresence);
  nlohmann::json PresenceOf(const std::string& id);
  void Notify(const std::string& to, const char* event, nlohmann::json data);
  void TellFriends(const std::string& self, const Presence& presence);

  SocialStore& store_;                                      // links and presence
  EventHub& events_;                                        // the clients' streams
  std::function<bool(const std::string&)> playerExists_;   // see the constructor
  std::function<std::int64_t()> now_;                       // the clock
  std::mutex mutex_;                                        // one change at a time
};

}  // namespace services
