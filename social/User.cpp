/*
 * Converts a profile record to JSON text and back; reading is lenient about single members but
 * strict about the text being an object or null.
 */
#include "social/User.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

User::User(std::string playerId_, std::string name_, std::string firebaseId_)
    : firebaseId(std::move(firebaseId_)), name(std::move(name_)), playerId(std::move(playerId_)) {}

std::string User::ToJson() const {
  // Other copies of the game read these records: the member names and their order are fixed.
  nlohmann::ordered_json record;
  // ordered_json keeps insertion order, so the sequence of these assignments is the order in the
  // text.
  record["firebaseId"] = firebaseId;
  record["name"] = name;
  record["playerId"] = playerId;
  return record.dump();
}

std::optional<User> User::FromJson(const std::string& json) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("a profile record that is not JSON: ") + e.what());
  }
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw std::runtime_error("a profile record that is not a JSON object");
  // A missing or non-string member reads as empty: {"name":5} gives a User whose three fields are
  // all empty, not an error.
  auto member = [&value](const char* key) {
    auto found = value.find(key);
    return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  User user;
  user.firebaseId = member("firebaseId");
  user.name = member("name");
  user.playerId = member("playerId");
  return user;
}
