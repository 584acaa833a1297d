#pragma once
// What a player is doing, as their presence on the friends service carries it.
#include <nlohmann/json.hpp>

#include <string>

/// The activity object of a presence: {"Status": "..."}; other players' games read it back.
struct Activity {
  std::string Status;

  nlohmann::json ToJson() const { return nlohmann::json{{"Status", Status}}; }
  /// The status of a stored activity object; "" when it is null or holds no text "Status".
  static std::string StatusOf(const nlohmann::json& activity) {
    if (!activity.is_object()) return "";
    auto it = activity.find("Status");
    return it != activity.end() && it->is_string() ? it->get<std::string>() : "";
  }
};
