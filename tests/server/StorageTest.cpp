// The same storage tests on SQLite and on a throwaway PostgreSQL cluster.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/LeaderboardClient.h"
#include "platform/ServicesAuth.h"
#include "server/PostgresCluster.h"
#include "server/PostgresStorage.h"
#include "server/ServerFixture.h"
#include "server/SqliteStorage.h"

namespace {

using services::ScoreEntry;
using services::Storage;

enum class Kind { Sqlite, Postgres };

// Every TEST_P below runs once per Kind and reaches the database only through the Storage
// interface, so both backends must give the same answers. googletest builds a new fixture object
// for each test, so no test sees rows written by another.
class StorageTest : public ::testing::TestWithParam<Kind> {
 protected:
  // GTEST_SKIP and ASSERT_TRUE return from SetUp, and googletest then leaves out the test body.
  // That is why the tests use storage without checking it for null.
  void SetUp() override {
    if (GetParam() == Kind::Sqlite) {
      storage = std::make_unique<services::SqliteStorage>(folder / "services.db");
      return;
    }
    cluster = std::make_unique<wgtest::PostgresCluster>();
    // A machine without PostgreSQL binaries skips the test, whereas binaries that are present but
    // give no running cluster fail it on the next line.
    if (cluster->binariesMissing()) GTEST_SKIP() << "PostgreSQL storage not tested: " << cluster->problem();
    ASSERT_TRUE(cluster->running()) << cluster->problem();
    storage = std::make_unique<services::PostgresStorage>(cluster->connection());
  }

  // Members are destroyed in reverse order, so storage goes before the cluster it is connected to
  // and before the folder that holds its file. Keep this order when adding members.
  wgtest::TempFolder folder;
  std::unique_ptr<wgtest::PostgresCluster> cluster;
  std::unique_ptr<Storage> storage;
};

TEST_P(StorageTest, KeepsDocumentsByCollectionAndKey) {
  EXPECT_EQ(storage->Get("c", "k"), std::nullopt);
  EXPECT_TRUE(storage->Insert("c", "k", "one"));
  EXPECT_FALSE(storage->Insert("c", "k", "two"));  // taken: left as it was
  EXPECT_EQ(storage->Get("c", "k"), "one");
  storage->Put("c", "k", "three");
  storage->Put("other", "k", "elsewhere");
  EXPECT_EQ(storage->Get("c", "k"), "three");
  EXPECT_EQ(storage->Get("other", "k"), "elsewhere");
  // Values are bound, never spliced: quotes and SQL reach the table as text.
  const std::string hostile = "x'); DROP TABLE documents; --";
  storage->Put(hostile, hostile, hostile);
  EXPECT_EQ(storage->Get(hostile, hostile), hostile);
  // The result tells whether a document was there to remove: true the first time, false once it is
  // gone. The same key in another collection must survive.
  EXPECT_TRUE(storage->Remove("c", "k"));
  EXPECT_FALSE(storage->Remove("c", "k"));
  EXPECT_EQ(storage->Get("other", "k"), "elsewhere");
}

TEST_P(StorageTest, ListsAndRemovesByPrefixInKeyOrder) {
  // The keys sit close to the prefixes used below: "users/ab" starts with "users/a" but lies
  // outside "users/a/", and two keys contain the LIKE wildcards % and _. Unescaped, a LIKE search
  // for "users%" would match six of these seven keys instead of one.
  for (const char* key : {"users/b/name", "users/a/name", "users/a/level", "users/ab", "users%/x", "users_/y", "v"})
    storage->Put("db", key, key);
  storage->Put("elsewhere", "users/a/name", "no");
  auto rows = storage->List("db", "users/a", 10);
  // A fatal check, because the lines after it index the rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, "users/a/level");
  EXPECT_EQ(rows[1].first, "users/a/name");
  EXPECT_EQ(rows[2].first, "users/ab");
  // Four keys start with "users/", so a result of two shows that the limit cuts the list.
  EXPECT_EQ(storage->List("db", "users/", 2).size(), 2u);
  EXPECT_EQ(storage->List("db", "users%", 10).size(), 1u);  // a wildcard of LIKE is a plain character here
  // The two keys of user a go, and the slash at the end of the prefix spares "users/ab".
  EXPECT_EQ(storage->RemovePrefix("db", "users/a/"), 2u);
  EXPECT_EQ(storage->Get("db", "users/ab"), "users/ab");
  EXPECT_EQ(storage->Get("elsewhere", "users/a/name"), "no");
  // Seven keys less the two removed leaves five. An empty prefix lists the whole collection, and
  // only that one.
  EXPECT_EQ(storage->List("db", "", 100).size(), 5u);
}

TEST_P(StorageTest, AppliesABatchAsOne) {
  storage->Put("db", "a/x", "1");
  storage->Put("db", "a/y", "2");
  storage->Put("db", "b", "3");
  services::StorageBatch batch;
  batch.removals = {{"db", "b"}};
  batch.prefixRemovals = {{"db", "a/"}};
  // "b" is both removed and put, and "a/z" falls under the removed prefix. Both must be there
  // afterwards, which holds only if a batch carries out its removals before its puts.
  batch.puts = {{"db", "a/z", "4"}, {"db", "b", "5"}};
  storage->Apply(batch);
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(storage->List("db", "", 10), (Rows{{"a/z", "4"}, {"b", "5"}}));
  if (GetParam() == Kind::Postgres) {
    // PostgreSQL refuses text that is not UTF-8: the batch fails after its first changes, and
    // none of them stays.
    services::StorageBatch failing;
    failing.removals = {{"db", "b"}};
    // The byte 0xff cannot occur in UTF-8, so the second put fails. The removal of "b" and the
    // valid put of "c" must both be undone, which the unchanged listing proves.
    failing.puts = {{"db", "c", "6"}, {"db", "d", "\xff"}};
    EXPECT_THROW(storage->Apply(failing), services::StorageError);
    EXPECT_EQ(storage->List("db", "", 10), (Rows{{"a/z", "4"}, {"b", "5"}}));
  }
}

// SubmitScore returns the score that stands after the call, not the one passed in. Its last
// argument chooses between keeping the best score (true) and replacing it (false).
TEST_P(StorageTest, RanksScoresBestFirstWithTiesByWhoCameFirst) {
  EXPECT_EQ(storage->PlayerScore("board", "ann"), std::nullopt);
  EXPECT_EQ(storage->SubmitScore("board", "ann", 10, true), 10);
  EXPECT_EQ(storage->SubmitScore("board", "bob", 20, true), 20);
  EXPECT_EQ(storage->SubmitScore("board", "cy", 10, true), 10);
  EXPECT_EQ(storage->SubmitScore("board", "bob", 5, true), 20);   // the best is kept
  EXPECT_EQ(storage->SubmitScore("latest", "bob", 20, false), 20);
  EXPECT_EQ(storage->SubmitScore("latest", "bob", 5, false), 5);  // the latest is kept
  struct Row {
    const char* player;
    double score;
    std::int64_t rank;
  };
  // Ranks count from zero. Ann and cy both have 10, but ann submitted first, so she gets rank 1
  // and cy rank 2; tied players do not share a rank.
  for (const Row& row : {Row{"bob", 20, 0}, Row{"ann", 10, 1}, Row{"cy", 10, 2}}) {
    auto entry = storage->PlayerScore("board", row.player);
    ASSERT_TRUE(entry) << row.player;
    EXPECT_EQ(entry->score, row.score) << row.player;
    EXPECT_EQ(entry->rank, row.rank) << row.player;
  }
  std::vector<ScoreEntry> top = storage->TopScores("board", 2);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].playerId, "bob");
  EXPECT_EQ(top[1].playerId, "ann");
  EXPECT_EQ(top[1].rank, 1);
  // Two submissions by one player leave a single entry on the board.
  EXPECT_EQ(storage->TopScores("latest", 10).size(), 1u);
  EXPECT_EQ(storage->SubmitScore("board", "dee", 10.5, true), 10.5);  // scores are numbers, not only whole ones
  // 10.5 lies between bob's 20 and the tie at 10, so the newest player still takes rank 1.
  EXPECT_EQ(storage->PlayerScore("board", "dee")->rank, 1);
}

// All eight threads share one storage object, so Insert must stand concurrent calls and must test
// and write in one step. A separate look before the write could let two threads both find the key
// free.
TEST_P(StorageTest, OnlyOneOfRacingInsertsWins) {
  std::atomic<int> wins{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      if (storage->Insert("c", "race", std::to_string(i))) ++wins;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wins.load(), 1);
}

// The generator gives each instance a readable name, and googletest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) { return info.param == Kind::Sqlite ? "Sqlite" : "Postgres"; });

// A services server on a throwaway PostgreSQL cluster.
class PostgresServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (cluster.binariesMissing()) GTEST_SKIP() << "PostgreSQL storage not tested: " << cluster.problem();
    ASSERT_TRUE(cluster.running()) << cluster.problem();
    options.dataFolder = serverFolder.path();
    options.postgres = cluster.connection();
  }
  // Starts `server` and signs a player of `playerFolder` in; the connection carries its session.
  std::shared_ptr<platform::ServicesConnection> SignIn(services::ServicesServer& server, std::string* playerId) {
    server.Start();
    auto connection = std::make_shared<platform::ServicesConnection>(server.url(), server.certificatePath());
    platform::ServicesAuth auth(connection, playerFolder.path());
    // The ASSERT macros need a function that returns void, so this helper, which returns the
    // connection, uses EXPECT.
    EXPECT_TRUE(auth.Initialize());
    EXPECT_TRUE(auth.SignInAnonymously().ok);
    *playerId = auth.PlayerId();
    return connection;
  }

  wgtest::PostgresCluster cluster;
  wgtest::TempFolder serverFolder, playerFolder;
  services::ServerOptions options;
};

TEST_F(PostgresServer, TheServerKeepsItsPlayersAndScoresInPostgres) {
  std::string ids[2];
  // Each pass destroys its server, so the second one has to find everything in the cluster. The
  // passes submit 3 and then 2, and both must read 3: the best score outlived the restart.
  for (int run = 0; run < 2; ++run) {
    services::ServicesServer server(options);
    auto connection = SignIn(server, &ids[run]);
    auto entry = platform::LeaderboardClient(*connection).AddScore("Wave_rank", 3 - run);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->score, 3);
  }
  // Without this check, two failed sign-ins with empty ids would pass as the same player.
  EXPECT_FALSE(ids[0].empty());
  EXPECT_EQ(ids[1], ids[0]);
  EXPECT_FALSE(std::filesystem::exists(serverFolder / "services.db"));
}

TEST_F(PostgresServer, ALostDatabaseIsAnErrorAnswerAndTheServerConnectsAgainWhenItIsBack) {
  services::ServicesServer server(options);
  std::string id;
  auto connection = SignIn(server, &id);
  // The cluster stops only after the sign-in, so the score request is the first to meet the lost
  // database.
  cluster.Stop();
  platform::ServicesResult result;
  EXPECT_FALSE(platform::LeaderboardClient(*connection).AddScore("Wave_rank", 1, &result));
  EXPECT_EQ(result.status, 500);
  EXPECT_EQ(result.code, "internal");
  EXPECT_TRUE(connection->Call("GET", "/api/timezone/Asia/Colombo").ok);  // the server goes on
  ASSERT_TRUE(cluster.Start());
  // The same server object and session are used again, with no restart and no second sign-in, so
  // the server itself must have reconnected.
  auto entry = platform::LeaderboardClient(*connection).AddScore("Wave_rank", 2, &result);
  ASSERT_TRUE(entry) << result.error;
  EXPECT_EQ(entry->score, 2);
}

}  // namespace
