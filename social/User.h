#pragma once
// A player's public profile record, as the realtime database keeps it under users/<playerId>.
#include <optional>
#include <string>

/// The public profile of one player. The members are stored in the order of the fields.
class User {
 public:
  User() = default;
  /// Note the order: the player id first, the backend user id last.
  User(std::string playerId, std::string name, std::string firebaseId);

  const std::string& getPlayerId() const { return playerId; }
  const std::string& getName() const { return name; }

  /// The stored form: compact JSON with exactly "firebaseId", "name", "playerId" in that order.
  std::string ToJson() const;
  /// The record of the JSON text `json`; nothing for "null" (no record). Throws
  /// std::runtime_error when the text is no JSON object.
  static std::optional<User> FromJson(const std::string& json);

  bool operator==(const User&) const = default;

  std::string firebaseId;  // the backend user id of the player who wrote the record
  std::string name;        // the display name as registered
  std::string playerId;    // the services player id; also the last segment of the record's path
};
