#pragma once
// The profile store as its users see it.
#include <optional>
#include <string>

#include "engine/Task.h"
#include "social/User.h"

/// Reads and writes the players' public profile records.
class IPlayerProfileService {
 public:
  virtual ~IPlayerProfileService() = default;
  /// The profile of `playerId`, or nothing when the player has no record. Fails with the
  /// database's error.
  virtual engine::Task<std::optional<User>> GetUserAsync(std::optional<std::string> playerId) = 0;
  /// Starts writing `user` as its player's record and returns at once; a failure goes to the log.
  virtual void createUser(User user) = 0;
};
