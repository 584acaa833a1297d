/*
 * Turns leaderboard calls over a borrowed ServicesConnection into typed entries. The calls build
 * their path with ScoresPath and feed the reply's JSON to FromJson, single entries by way of
 * Entry. JSON errors met while reading a body stay inside: the reply is rewritten as a failure, so
 * callers see an unusable answer the same way as a refused request.
 */
#include "platform/LeaderboardClient.h"

namespace platform {

namespace {

// at() throws for a missing key and the conversions throw for a wrong type; the callers catch
// both, so no field is checked here.
LeaderboardEntry FromJson(const nlohmann::json& json) {
  return LeaderboardEntry{json.at("playerId"), json.at("playerName"), json.at("rank"), json.at("score")};
}

void BadAnswer(ServicesResult& reply) {
  reply.ok = false;
  reply.code = "bad_answer";
  reply.error = "the leaderboard's answer is not an entry";
}

std::string ScoresPath(const std::string& board) {
  return "/api/leaderboards/" + ServicesConnection::Escape(board) + "/scores";
}

}  // namespace

LeaderboardClient::LeaderboardClient(ServicesConnection& connection) : connection_(connection) {}

std::optional<LeaderboardEntry> LeaderboardClient::Entry(ServicesResult reply, ServicesResult* result) {
  std::optional<LeaderboardEntry> entry;
  if (reply.ok) {
    try {
      entry = FromJson(reply.body);
    } catch (const nlohmann::json::exception&) {
      BadAnswer(reply);
    }
  }
  // Handed over only after parsing, so that the caller's result also carries a "bad_answer" set
  // above.
  if (result) *result = std::move(reply);
  return entry;
}

std::optional<LeaderboardEntry> LeaderboardClient::AddScore(const std::string& board, double score,
                                                            ServicesResult* result) {
  return Entry(connection_.Call("POST", ScoresPath(board), {{"score", score}}), result);
}

std::optional<LeaderboardEntry> LeaderboardClient::PlayerEntry(const std::string& board, ServicesResult* result) {
  return Entry(connection_.Call("GET", ScoresPath(board) + "/player"), result);
}

std::vector<LeaderboardEntry> LeaderboardClient::TopEntries(const std::string& board, int limit,
                                                            ServicesResult* result) {
  ServicesResult reply = connection_.Call("GET", ScoresPath(board) + "?limit=" + std::to_string(limit));
  std::vector<LeaderboardEntry> entries;
  if (reply.ok) {
    try {
      for (const auto& item : reply.body.at("results")) entries.push_back(FromJson(item));
    } catch (const nlohmann::json::exception&) {
      // One malformed item discards the entries read before it, so a failure never returns part of
      // a board.
      entries.clear();
      BadAnswer(reply);
    }
  }
  if (result) *result = std::move(reply);
  return entries;
}

}  // namespace platform
