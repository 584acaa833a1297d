#pragma once
// A player's presence as friends see it: availability, when they were last seen, and an
// activity object of the player's own.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

/// The availability states, numbered as the game numbers them.
enum class Availability { Unknown = 0, Online = 1, Busy = 2, Away = 3, Invisible = 4, Offline = 5 };

/// The availability's name ("Online", ...).
std::string_view AvailabilityName(Availability availability);
/// The availability named `name`; none for an unknown name.
std::optional<Availability> AvailabilityFromName(std::string_view name);

/// One player's presence.
struct Presence {
  Availability availability = Availability::Unknown;  // what the player set, Offline once gone
  std::int64_t lastSeen = 0;                           // Unix seconds of the last change; 0: never
  nlohmann::json activity;                             // an object, or null without one

  /// {"availability": name, "lastSeen": "YYYY-MM-DDTHH:MM:SSZ" or null, "activity": ...}
  nlohmann::json ToJson() const;
};

}  // namespace services
