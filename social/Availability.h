#pragma once
// A player's presence state on the friends service, and its name.
#include <optional>
#include <string>

#include "platform/FriendsClient.h"

/// Unknown 0, Online 1, Busy 2, Away 3, Invisible 4, Offline 5.
using Availability = platform::FriendAvailability;

/// The availability's name ("Online", ...).
std::string AvailabilityName(Availability availability);
/// The availability called `name`, compared without regard to case; nothing for another text.
std::optional<Availability> AvailabilityFromName(const std::string& name);
