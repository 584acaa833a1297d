#pragma once
// The friends service for the signed-in player: relationships, requests, blocks, presence and
// messages to friends.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/ServicesConnection.h"

namespace platform {

/// A presence state, numbered as the game numbers its availabilities.
enum class FriendAvailability { Unknown = 0, Online = 1, Busy = 2, Away = 3, Invisible = 4, Offline = 5 };

/// A friend's presence.
struct FriendPresence {
  FriendAvailability availability = FriendAvailability::Unknown;
  std::string lastSeen;     // "YYYY-MM-DDTHH:MM:SSZ" (UTC), "" when never seen
  nlohmann::json activity;  // the object the friend set, or null
};

/// One relationship of the player with another.
struct FriendRelationship {
  enum class Type { Friend, IncomingRequest, OutgoingRequest, Block };
  Type type = Type::Friend;
  std::string memberId;                  // the other player's services player id
  std::optional<FriendPresence> presence;  // friends only
};

/// The player's relationships, each list in the service's order.
struct FriendLists {
  std::vector<FriendRelationship> friends;
  std::vector<FriendRelationship> incomingRequests;
  std::vector<FriendRelationship> outgoingRequests;
  std::vector<FriendRelationship> blocks;
};

/// Calls on the friends service through a signed-in connection. Blocking; safe from several threads.
class FriendsClient {
 public:
  explicit FriendsClient(ServicesConnection& connection);

  /// The player's relationships; none with `result` saying why.
  std::optional<FriendLists> Relationships(ServicesResult* result = nullptr);
  /// Asks `playerId` to be a friend: an outgoing request, or a friendship when they had asked.
  std::optional<FriendRelationship> AddFriend(const std::string& playerId, ServicesResult* result = nullptr);
  ServicesResult DeleteFriend(const std::string& playerId);
  /// Withdraws the request to, or declines the request from, `playerId`.
  ServicesResult DeleteRequest(const std::string& playerId);
  ServicesResult AddBlock(const std::string& playerId);
  ServicesResult DeleteBlock(const std::string& playerId);
  /// Sets the player's own presence; `activity` is an object (such as {"Status": "..."}) or null.
  ServicesResult SetPresence(FriendAvailability availability, const nlohmann::json& activity);
  /// Sends a friend a message object.
  ServicesResult SendMessage(const std::string& playerId, const nlohmann::json& message);

  /// A relationship from its JSON form ({"type", "member": {"id", "presence"}}); throws
  /// nlohmann::json::exception when it is not one.
  static FriendRelationship ParseRelationship(const nlohmann::json& json);
  /// A presence from its JSON form; throws nlohmann::json::exception when it is not one.
  static FriendPresence ParsePresence(const nlohmann::json& json);
  /// The availability's name as the service spells it ("Online", ...).
  static const char* AvailabilityName(FriendAvailability availability);

 private:
  ServicesResult WithPlayer(const char* path, const std::string& playerId);

  ServicesConnection& connection_;  // carries the player's session
};

}  // namespace platform
