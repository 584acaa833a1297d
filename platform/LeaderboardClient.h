#pragma once
// The leaderboards of the services, for the signed-in player.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServicesConnection.h"

namespace platform {

/// One entry of a board.
struct LeaderboardEntry {
  std::string playerId;
  std::string playerName;  // "<name>#dddd", or "" for a player without a name
  std::int64_t rank = 0;   // 0 for the best
  double score = 0;
};

/// Scores and ranks through a signed-in connection. Blocking; safe from several threads.
class LeaderboardClient {
 public:
  /// Calls through `connection`, which carries the player's session.
  explicit LeaderboardClient(ServicesConnection& connection);

  /// Adds a score for the player; the player's entry afterwards, or nothing with `result` saying why.
  std::optional<LeaderboardEntry> AddScore(const std::string& board, double score, ServicesResult* result = nullptr);
  /// The player's entry, or nothing (`result`'s code "no_entry" when the player has no score).
  std::optional<LeaderboardEntry> PlayerEntry(const std::string& board, ServicesResult* result = nullptr);
  /// The best `limit` entries (1 to 100); empty with `result` saying why on failure.
  std::vector<LeaderboardEntry> TopEntries(const std::string& board, int limit, ServicesResult* result = nullptr);

 private:
  std::optional<LeaderboardEntry> Entry(ServicesResult reply, ServicesResult* result);

  ServicesConnection& connection_;
};

}  // namespace platform
