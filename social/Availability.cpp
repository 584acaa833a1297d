/*
 * Converts between availability values and their names, with the client's own names as the single
 * source for both directions.
 */
#include "social/Availability.h"

#include <cctype>

std::string AvailabilityName(Availability availability) { return platform::FriendsClient::AvailabilityName(availability); }

std::optional<Availability> AvailabilityFromName(const std::string& name) {
  auto same = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // tolower needs a non-negative value, hence the unsigned char casts.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
  };
  // Relies on the values running without gaps from 0 to Offline, the last.
  for (int i = 0; i <= static_cast<int>(Availability::Offline); ++i)
    if (same(name, AvailabilityName(static_cast<Availability>(i)))) return static_cast<Availability>(i);
  return std::nullopt;
}
