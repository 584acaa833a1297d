/*
 * Turns each friends operation into one call on the connection and its JSON answer into plain
 * structs. Operations on a single player share WithPlayer, which posts the player's id to the
 * given path. Where an answer carries data, the parsers throw on a wrong shape, and the calling
 * method turns that into a failed result with the code "bad_answer", so those exceptions do not
 * reach the caller.
 */
#include "platform/FriendsClient.h"

#include <array>

namespace platform {

namespace {

// The order must match the values of FriendAvailability, because the index is cast to the enum and
// back: "Busy" is at index 2, the value of Busy.
constexpr std::array<const char*, 6> kAvailabilities = {"Unknown", "Online", "Busy", "Away", "Invisible", "Offline"};

FriendRelationship::Type TypeFromName(const std::string& name) {
  using Type = FriendRelationship::Type;
  if (name == "friend") return Type::Friend;
  if (name == "incomingRequest") return Type::IncomingRequest;
  if (name == "outgoingRequest") return Type::OutgoingRequest;
  if (name == "block") return Type::Block;
  // Thrown as a JSON exception so that the handlers for malformed answers catch an unknown type
  // too.
  throw nlohmann::json::other_error::create(501, "unknown relationship type \"" + name + "\"", nullptr);
}

// Turns a reply that arrived well but could not be parsed into a failure; its other fields stay as
// they were.
void BadAnswer(ServicesResult& reply) {
  reply.ok = false;
  reply.code = "bad_answer";
  reply.error = "the friends service's answer is not what was asked for";
}

}  // namespace

FriendsClient::FriendsClient(ServicesConnection& connection) : connection_(connection) {}

const char* FriendsClient::AvailabilityName(FriendAvailability availability) {
  auto index = static_cast<std::size_t>(availability);
  // A value outside the table, such as 7, gives "Unknown" instead of reading past the end.
  return index < kAvailabilities.size() ? kAvailabilities[index] : kAvailabilities[0];
}

FriendPresence FriendsClient::ParsePresence(const nlohmann::json& json) {
  FriendPresence presence;
  const std::string name = json.at("availability");
  // A name that is not in the table raises no error; the availability keeps its default, Unknown.
  for (std::size_t i = 0; i < kAvailabilities.size(); ++i)
    if (name == kAvailabilities[i]) presence.availability = static_cast<FriendAvailability>(i);
  // The key must be present, since at() throws without it, but its value may be null, which
  // becomes "".
  const nlohmann::json& seen = json.at("lastSeen");
  presence.lastSeen = seen.is_null() ? "" : seen.get<std::string>();
  presence.activity = json.at("activity");
  return presence;
}

FriendRelationship FriendsClient::ParseRelationship(const nlohmann::json& json) {
  FriendRelationship relationship;
  relationship.type = TypeFromName(json.at("type"));
  const nlohmann::json& member = json.at("member");
  relationship.memberId = member.at("id");
  // Presence is optional: without the key the field stays empty, while a malformed presence makes
  // the whole relationship fail.
  if (member.contains("presence")) relationship.presence = ParsePresence(member["presence"]);
  return relationship;
}

std::optional<FriendLists> FriendsClient::Relationships(ServicesResult* result) {
  ServicesResult reply = connection_.Call("GET", "/api/friends");
  std::optional<FriendLists> lists;
  if (reply.ok) {
    try {
      // Filled apart from the returned value, so that one bad entry in any of the four lists
      // yields no lists at all rather than half of them.
      FriendLists read;
      auto fill = [&](const char* key, std::vector<FriendRelationship>& into) {
        for (const auto& entry : reply.body.at(key)) into.push_back(ParseRelationship(entry));
      };
      fill("friends", read.friends);
      fill("incomingRequests", read.incomingRequests);
      fill("outgoingRequests", read.outgoingRequests);
      fill("blocks", read.blocks);
      lists = std::move(read);
    } catch (const nlohmann::json::exception&) {
      BadAnswer(reply);
    }
  }
  // Handed over only after parsing, so that the caller sees "bad_answer" when the call itself
  // succeeded but its content did not fit.
  if (result) *result = std::move(reply);
  return lists;
}

std::optional<FriendRelationship> FriendsClient::AddFriend(const std::string& playerId, ServicesResult* result) {
  ServicesResult reply = WithPlayer("/api/friends/add", playerId);
  std::optional<FriendRelationship> relationship;
  if (reply.ok) {
    try {
      // The answer wraps the relationship in an object under "relationship"; if that key is
      // missing, at() throws and the reply becomes a bad answer.
      relationship = ParseRelationship(reply.body.at("relationship"));
    } catch (const nlohmann::json::exception&) {
      BadAnswer(reply);
    }
  }
  if (result) *result = std::move(reply);
  return relationship;
}

ServicesResult FriendsClient::WithPlayer(const char* path, const std::string& playerId) {
  return connection_.Call("POST", path, {{"playerId", playerId}});
}

ServicesResult FriendsClient::DeleteFriend(const std::string& playerId) { return WithPlayer("/api/friends/delete", playerId); }

ServicesResult FriendsClient::DeleteRequest(const std::string& playerId) {
  return WithPlayer("/api/friends/requests/delete", playerId);
}

ServicesResult FriendsClient::AddBlock(const std::string& playerId) { return WithPlayer("/api/friends/blocks/add", playerId); }

ServicesResult FriendsClient::DeleteBlock(const std::string& playerId) {
  return WithPlayer("/api/friends/blocks/delete", playerId);
}

ServicesResult FriendsClient::SetPresence(FriendAvailability availability, const nlohmann::json& activity) {
  // The availability travels by name, not by number: Away is sent as "Away", not 3.
  return connection_.Call("POST", "/api/presence", {{"availability", AvailabilityName(availability)}, {"activity", activity}});
}

ServicesResult FriendsClient::SendMessage(const std::string& playerId, const nlohmann::json& message) {
  return connection_.Call("POST", "/api/friends/message", {{"playerId", playerId}, {"message", message}});
}

}  // namespace platform
