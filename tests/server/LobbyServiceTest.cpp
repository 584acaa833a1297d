/*
 * Exercises the lobby rules directly on the service: who is matched, who may act as host, what
 * each reader sees and when a lobby ends. Each test gets a fresh service whose clock is a plain
 * field, so time moves only when a test adds to it. Results carry either a lobby or a refusal, and
 * tests check ok() before they use the lobby where a failure is plausible.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/lobby/LobbyService.h"

namespace services {
namespace {

using namespace std::chrono_literals;

struct LobbyServiceTest : ::testing::Test {
  std::chrono::steady_clock::time_point now{};
  // The lambda reads `now` at each call, so a change to the field takes effect at the service's
  // next look at the clock.
  LobbyService lobbies{[this] { return now; }};

  // A valid request with one place beside the host; tests change single fields of it to get their
  // special cases.
  LobbyCreateRequest QuickMatchLobby(const std::string& code = "ABC234") {
    LobbyCreateRequest request;
    request.name = "Useless Lobby Name";
    request.maxPlayers = 2;
    request.data["j"] = {code, LobbyVisibility::Public};
    return request;
  }
};

TEST_F(LobbyServiceTest, QuickJoinFindsTheOpenLobbyWithItsHostAndJoinCode) {
  EXPECT_EQ(lobbies.QuickJoin("guest").refusal, LobbyRefusal::NoOpenLobby);
  const auto created = lobbies.Create("host", QuickMatchLobby());
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(created.lobby->players, std::vector<std::string>{"host"});

  const auto joined = lobbies.QuickJoin("guest");
  ASSERT_TRUE(joined.ok());
  EXPECT_EQ(joined.lobby->id, created.lobby->id);
  EXPECT_EQ(joined.lobby->hostId, "host");
  EXPECT_EQ(joined.lobby->players, (std::vector<std::string>{"host", "guest"}));
  EXPECT_EQ(joined.lobby->data.at("j").value, "ABC234");
  EXPECT_EQ(lobbies.QuickJoin("third").refusal, LobbyRefusal::NoOpenLobby);  // two players: full
}

TEST_F(LobbyServiceTest, QuickJoinPassesOverPrivateFullAndOwnLobbies) {
  // Three lobbies, each closed to "me" for another reason: one is private, one is filled by its
  // own host, and one belongs to the player. That "other" can join at the end shows the third was
  // open all along.
  auto hidden = QuickMatchLobby();
  hidden.isPrivate = true;
  ASSERT_TRUE(lobbies.Create("a", hidden).ok());
  auto single = QuickMatchLobby();
  single.maxPlayers = 1;
  ASSERT_TRUE(lobbies.Create("b", single).ok());
  ASSERT_TRUE(lobbies.Create("me", QuickMatchLobby()).ok());
  EXPECT_EQ(lobbies.QuickJoin("me").refusal, LobbyRefusal::NoOpenLobby);
  EXPECT_TRUE(lobbies.QuickJoin("other").ok());
}

TEST_F(LobbyServiceTest, ALobbyWithoutHeartbeatForThirtySecondsIsGone) {
  const auto id = lobbies.Create("host", QuickMatchLobby()).lobby->id;
  // The heartbeat at 29 seconds restarts the count, so at 58 seconds the lobby still lives. One
  // more second makes 30 since that heartbeat, and it is gone.
  now += 29s;
  ASSERT_TRUE(lobbies.Heartbeat(id, "host").ok());
  EXPECT_EQ(lobbies.Heartbeat(id, "guest").refusal, LobbyRefusal::Forbidden);
  now += 29s;
  // Reading does not count as a heartbeat, or the lobby would outlast the next second.
  EXPECT_TRUE(lobbies.Get(id, "host").ok());
  now += 1s;
  EXPECT_EQ(lobbies.Heartbeat(id, "host").refusal, LobbyRefusal::NotFound);
  EXPECT_EQ(lobbies.QuickJoin("guest").refusal, LobbyRefusal::NoOpenLobby);
  EXPECT_EQ(lobbies.Delete(id, "host").refusal, LobbyRefusal::NotFound);
}

TEST_F(LobbyServiceTest, OnlyTheHostRemovesOthersAndTheLastOneOutEndsTheLobby) {
  auto request = QuickMatchLobby();
  request.maxPlayers = 3;
  const auto id = lobbies.Create("host", request).lobby->id;
  ASSERT_TRUE(lobbies.QuickJoin("b").ok());
  ASSERT_TRUE(lobbies.QuickJoin("c").ok());

  // The two refusals differ: a guest may not remove someone else, while the host may but names a
  // player who is not in the lobby.
  EXPECT_EQ(lobbies.RemovePlayer(id, "b", "c").refusal, LobbyRefusal::Forbidden);
  EXPECT_EQ(lobbies.RemovePlayer(id, "host", "nobody").refusal, LobbyRefusal::NotFound);
  const auto removed = lobbies.RemovePlayer(id, "host", "c");
  ASSERT_TRUE(removed.ok());
  EXPECT_EQ(removed.lobby->players, (std::vector<std::string>{"host", "b"}));

  // The players were host and b, so b is next in line. The heartbeat below proves that b gained
  // the host's rights and not just the title.
  ASSERT_TRUE(lobbies.RemovePlayer(id, "host", "host").ok());  // the host leaves: b hosts now
  EXPECT_EQ(lobbies.Get(id, "b").lobby->hostId, "b");
  EXPECT_TRUE(lobbies.Heartbeat(id, "b").ok());
  ASSERT_TRUE(lobbies.RemovePlayer(id, "b", "b").ok());
  EXPECT_EQ(lobbies.Get(id, "b").refusal, LobbyRefusal::NotFound);
}

TEST_F(LobbyServiceTest, OnlyTheHostDeletesTheLobby) {
  const auto id = lobbies.Create("host", QuickMatchLobby()).lobby->id;
  ASSERT_TRUE(lobbies.QuickJoin("guest").ok());
  // The refused call must leave the lobby in place, otherwise the host's own delete would find
  // nothing.
  EXPECT_EQ(lobbies.Delete(id, "guest").refusal, LobbyRefusal::Forbidden);
  EXPECT_TRUE(lobbies.Delete(id, "host").ok());
  EXPECT_EQ(lobbies.Get(id, "guest").refusal, LobbyRefusal::NotFound);
}

TEST_F(LobbyServiceTest, DataEntriesShowOnlyToWhoMayReadThem) {
  auto request = QuickMatchLobby();
  // Together with the public "j" there are three entries: the host sees all three, a guest sees
  // "j" and "m", and a stranger sees "j" alone.
  request.data["m"] = {"members", LobbyVisibility::Member};
  request.data["p"] = {"host only", LobbyVisibility::Private};
  const auto created = lobbies.Create("host", request);
  EXPECT_EQ(created.lobby->data.size(), 3u);
  const auto joined = lobbies.QuickJoin("guest");
  EXPECT_EQ(joined.lobby->data.count("m"), 1u);
  EXPECT_EQ(joined.lobby->data.count("p"), 0u);
  EXPECT_EQ(lobbies.Get(created.lobby->id, "stranger").lobby->data.size(), 1u);
}

TEST_F(LobbyServiceTest, ARequestOutOfRangeIsRefused) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because these lambdas capture nothing and change only the
    // request passed in.
    void (*spoil)(LobbyCreateRequest&);
  };
  const Case cases[] = {
      {"empty name", [](LobbyCreateRequest& r) { r.name.clear(); }},
      {"long name", [](LobbyCreateRequest& r) { r.name.assign(101, 'x'); }},
      {"no players", [](LobbyCreateRequest& r) { r.maxPlayers = 0; }},
      {"too many players", [](LobbyCreateRequest& r) { r.maxPlayers = 101; }},
      {"empty key", [](LobbyCreateRequest& r) { r.data[""] = {}; }},
      {"long value", [](LobbyCreateRequest& r) { r.data["j"].value.assign(2049, 'x'); }},
      {"too many entries",
       [](LobbyCreateRequest& r) {
         // These 21 keys come on top of "j", so the request holds 22 entries.
         for (int i = 0; i < 21; ++i) r.data["k" + std::to_string(i)] = {};
       }},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh valid request, so the refusal has just the one cause.
    auto request = QuickMatchLobby();
    c.spoil(request);
    EXPECT_EQ(lobbies.Create("host", request).refusal, LobbyRefusal::Invalid) << c.what;
  }
  // No refused request left a lobby behind that a guest could join.
  EXPECT_EQ(lobbies.QuickJoin("guest").refusal, LobbyRefusal::NoOpenLobby);
}

TEST_F(LobbyServiceTest, OnePlaceIsTakenOnceWhenManyQuickJoinAtOnce) {
  ASSERT_TRUE(lobbies.Create("host", QuickMatchLobby()).ok());
  std::atomic<int> joined{0};
  std::vector<std::thread> players;
  for (int i = 0; i < 8; ++i) {
    // `i` is captured by value because the loop goes on changing it while the thread runs; the
    // counter is atomic because several threads may raise it.
    players.emplace_back([&, i] {
      if (lobbies.QuickJoin("p" + std::to_string(i)).ok()) ++joined;
    });
  }
  for (auto& p : players) p.join();
  // The host holds one of two places, so exactly one of the eight may succeed, whichever thread
  // comes first.
  EXPECT_EQ(joined, 1);
}

}  // namespace
}  // namespace services
