/*
 * Serves score submission, a player's own entry and the top list for a fixed set of boards. Each
 * handler first passes the board name from the path to KeepsBest, which throws a 404 for an
 * unknown board, so storage is not asked about names outside the table. Storage holds the scores
 * and supplies the ranks, and Entry adds the player's name to each result.
 */
#include "server/leaderboard/LeaderboardService.h"

#include <map>

#include "server/ApiError.h"
#include "server/Storage.h"
#include "server/auth/AuthService.h"

namespace services {

namespace {

// Every board and whether it keeps a player's best score (else the latest).
const std::map<std::string, bool>& Boards() {
  static const std::map<std::string, bool> boards{{"Wave_rank", true}};
  return boards;
}

// The captured name cannot contain "/", so the "/player" suffix of the longer route can never
// become part of a board name.
constexpr const char* kBoard = R"(/api/leaderboards/([A-Za-z0-9_-]{1,50})/scores)";
constexpr std::size_t kMaxLimit = 100;

}  // namespace

LeaderboardService::LeaderboardService(ServiceContext& context) : context_(context) {}

bool LeaderboardService::KeepsBest(const std::string& board) {
  auto it = Boards().find(board);
  if (it == Boards().end()) throw ApiError::NotFound("no leaderboard \"" + board + "\"");
  return it->second;
}

// The name is looked up anew for each entry, so a full list of 100 makes 100 lookups.
nlohmann::json LeaderboardService::Entry(const ScoreEntry& entry) const {
  return {{"playerId", entry.playerId},
          {"playerName", AuthService::PlayerName(context_.storage, entry.playerId)},
          {"rank", entry.rank},
          {"score", entry.score}};
}

void LeaderboardService::AddRoutes(Router& router) {
  router.Post(kBoard, Access::Player, [this](const ApiRequest& request) {
    const std::string& board = request.params.at(0);
    const bool keepBest = KeepsBest(board);
    context_.storage.SubmitScore(board, request.playerId, request.Number("score"), keepBest);
    // Reads the entry back instead of echoing the request: on a board that keeps the best,
    // submitting 300 after 500 answers with 500.
    auto entry = context_.storage.PlayerScore(board, request.playerId);
    if (!entry) throw std::runtime_error("the score just stored is missing");
    return Entry(*entry);
  });
  router.Get(std::string(kBoard) + "/player", Access::Player, [this](const ApiRequest& request) {
    const std::string& board = request.params.at(0);
    // Called for its exception alone; the flag matters only when a score is submitted.
    KeepsBest(board);
    auto entry = context_.storage.PlayerScore(board, request.playerId);
    if (!entry) throw ApiError(404, "no_entry", "the player has no score on \"" + board + "\"");
    return Entry(*entry);
  });
  router.Get(kBoard, Access::Player, [this](const ApiRequest& request) {
    const std::string& board = request.params.at(0);
    KeepsBest(board);
    std::size_t limit = 10;
    if (auto text = request.Query("limit")) {
      // Digits only and at most three of them, so stoul can neither fail nor overflow. "007" is
      // read as 7, "1000" is refused by its length, and "000" gets through to the range check
      // below.
      if (text->empty() || text->size() > 3 || text->find_first_not_of("0123456789") != std::string::npos)
        throw ApiError::BadRequest("limit must be a number from 1 to 100");
      limit = std::stoul(*text);
      if (limit < 1 || limit > kMaxLimit) throw ApiError::BadRequest("limit must be a number from 1 to 100");
    }
    nlohmann::json results = nlohmann::json::array();
    for (const ScoreEntry& entry : context_.storage.TopScores(board, limit)) results.push_back(Entry(entry));
    return nlohmann::json{{"results", results}};
  });
}

}  // namespace services
