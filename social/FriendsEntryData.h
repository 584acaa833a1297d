#pragma once
// One line of the friends list.
#include <string>

#include "social/Availability.h"

/// A friend with their presence.
struct FriendsEntryData {
  std::string Name;                                 // from the friend's profile
  std::string Id;                                   // the friend's services player id
  Availability availability = Availability::Unknown;  // the friend's presence state
  std::string Activity;                             // what they do, or when they were last seen

  /// "FriendEntryData: \n" + Name + " : " + Id + "\n" + availability + " : " + Activity + "\n".
  std::string ToString() const {
    return "FriendEntryData: \n" + Name + " : " + Id + "\n" + AvailabilityName(availability) + " : " + Activity + "\n";
  }
  bool operator==(const FriendsEntryData&) const = default;
};
