/*
 * Converts availabilities to and from their names and turns a presence into the JSON that clients
 * get.
 */
#include "server/friends/Presence.h"

#include <array>
#include <ctime>

namespace services {

namespace {

// Indexed by the numeric value of Availability, so the order here must match the enum; both
// lookups below depend on it.
constexpr std::array<std::string_view, 6> kNames = {"Unknown", "Online", "Busy", "Away", "Invisible", "Offline"};

}  // namespace

std::string_view AvailabilityName(Availability availability) {
  auto index = static_cast<std::size_t>(availability);
  // A value outside the table gives "Unknown" instead of reading past its end.
  return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Availability> AvailabilityFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Availability>(i);
  return std::nullopt;
}

nlohmann::json Presence::ToJson() const {
  nlohmann::json seen = nullptr;
  // Zero or less gives a null lastSeen instead of a date around 1970; 86400 gives
  // "1970-01-02T00:00:00Z".
  if (lastSeen > 0) {
    std::time_t t = static_cast<std::time_t>(lastSeen);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    seen = text;
  }
  return {{"availability", AvailabilityName(availability)}, {"lastSeen", seen}, {"activity", activity}};
}

}  // namespace services
