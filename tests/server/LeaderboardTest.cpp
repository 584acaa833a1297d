/*
 * Submits scores as several signed-in players and checks the ranks, stored bests and top lists
 * that the server returns. A second test covers the refusals, where an empty result alone says too
 * little and the status or code tells the cause.
 */
#include <gtest/gtest.h>

#include "platform/LeaderboardClient.h"
#include "server/ServerFixture.h"

namespace {

using platform::LeaderboardClient;
using platform::ServicesResult;
using wgtest::ServerFixture;
using wgtest::TempFolder;

class Leaderboard : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
  }
};

TEST_F(Leaderboard, WaveRankKeepsEachPlayersBestAndRanksFromZero) {
  TempFolder a, b, c;
  // Each player gets a folder of their own, which keeps the three identities apart.
  auto ann = SignedIn(a), bob = SignedIn(b), cy = SignedIn(c);
  ASSERT_TRUE(ann->UpdatePlayerName("Ann").ok);
  LeaderboardClient annBoard(ann->connection()), bobBoard(bob->connection()), cyBoard(cy->connection());
  ServicesResult result;
  auto first = annBoard.AddScore("Wave_rank", 12, &result);
  ASSERT_TRUE(first) << result.error;
  EXPECT_EQ(first->rank, 0);
  EXPECT_EQ(first->score, 12);
  EXPECT_EQ(first->playerName, ann->PlayerName());
  ASSERT_TRUE(bobBoard.AddScore("Wave_rank", 30));
  ASSERT_TRUE(cyBoard.AddScore("Wave_rank", 12));  // ties with Ann, who got there first
  auto lower = bobBoard.AddScore("Wave_rank", 5);  // below Bob's best: the best stays
  ASSERT_TRUE(lower);
  // The answer describes the stored entry and not the submitted score: after 5 it still reports 30
  // at rank 0.
  EXPECT_EQ(lower->score, 30);
  EXPECT_EQ(lower->rank, 0);

  struct Row {
    LeaderboardClient* board;
    std::int64_t rank;
    double score;
  };
  // Equal scores do not share a rank. With 30, 12 and 12 the ranks are 0, 1 and 2, and the earlier
  // 12 comes first.
  for (const Row& row : {Row{&bobBoard, 0, 30}, Row{&annBoard, 1, 12}, Row{&cyBoard, 2, 12}}) {
    auto entry = row.board->PlayerEntry("Wave_rank");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->rank, row.rank);
    EXPECT_EQ(entry->score, row.score);
  }
  std::vector<platform::LeaderboardEntry> top = annBoard.TopEntries("Wave_rank", 2);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].playerId, bob->PlayerId());
  EXPECT_EQ(top[1].playerId, ann->PlayerId());
  EXPECT_EQ(top[1].rank, 1);
  EXPECT_EQ(annBoard.TopEntries("Wave_rank", 100).size(), 3u);
}

TEST_F(Leaderboard, RefusesWhatIsNotAScoreOrABoard) {
  auto player = SignedIn(playerFolder);
  LeaderboardClient board(player->connection());
  ServicesResult result;
  EXPECT_FALSE(board.PlayerEntry("Wave_rank", &result));
  EXPECT_EQ(result.code, "no_entry");
  EXPECT_FALSE(board.AddScore("Other_board", 1, &result));
  EXPECT_EQ(result.status, 404);
  for (int limit : {0, 101, -1}) {
    EXPECT_TRUE(board.TopEntries("Wave_rank", limit, &result).empty());
    EXPECT_EQ(result.status, 400) << limit;
  }
  // Posted through the connection so that the body can carry a score of the wrong type; even the
  // string "7" is refused and not converted.
  for (const nlohmann::json& score : {nlohmann::json("7"), nlohmann::json(nullptr), nlohmann::json(true), nlohmann::json::object()})
    EXPECT_EQ(player->connection().Call("POST", "/api/leaderboards/Wave_rank/scores", {{"score", score}}).status, 400)
        << score;
  platform::ServicesConnection anonymous(server->url(), server->certificatePath());
  // An empty list is also what a board without scores could give, so the 401 below is what proves
  // the refusal.
  EXPECT_EQ(LeaderboardClient(anonymous).TopEntries("Wave_rank", 10, &result).size(), 0u);
  EXPECT_EQ(result.status, 401);
}

}  // namespace
