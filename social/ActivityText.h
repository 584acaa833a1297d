#pragma once
// How an activity reads on the friends screen.
#include <string>

/// The game's own activity texts (such as "In Friends Menu") go to the friends service in
/// English and read in the player's language; a text that a player typed reads as it is.
class ActivityText {
 public:
  /// The activity shown while a player is on the friends screen.
  static constexpr const char* kInFriendsMenu = "In Friends Menu";

  /// `status` as the player reads it.
  static std::string Shown(const std::string& status);
};
