#pragma once
// A player as the friends lists show them: a name and a services player id.
#include <string>

/// One player of the requests and blocks lists, and the player themself.
struct PlayerProfile {
  PlayerProfile() = default;
  PlayerProfile(std::string name, std::string id) : Name(std::move(name)), Id(std::move(id)) {}

  /// Name + " , Id :" + Id.
  std::string ToString() const { return Name + " , Id :" + Id; }
  bool operator==(const PlayerProfile&) const = default;

  std::string Name;  // the display name of the player's profile
  std::string Id;    // the services player id
};
