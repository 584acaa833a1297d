#pragma once
// The leaderboards: scores by board, ranks from 0, each entry with the player's name.
#include <string>

#include "server/ServiceModule.h"

namespace services {

struct ScoreEntry;

/// Routes, all for signed-in players (an entry: {"playerId", "playerName", "rank", "score"}):
///  POST /api/leaderboards/<board>/scores {"score"}  the player's entry after the score (a number) counted
///  GET  /api/leaderboards/<board>/scores/player     the player's entry (404 without one)
///  GET  /api/leaderboards/<board>/scores?limit=N    {"results": [entries, best first]}, N 1..100 (10)
/// The known boards: "Wave_rank", which keeps each player's best score.
class LeaderboardService final : public ServiceModule {
 public:
  explicit LeaderboardService(ServiceContext& context);
  void AddRoutes(Router& router) override;

 private:
  nlohmann::json Entry(const ScoreEntry& entry) const;
  static bool KeepsBest(const std::string& board);

  ServiceContext context_;  // a copy: it holds only references
};

}  // namespace services
