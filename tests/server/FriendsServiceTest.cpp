/*
 * Calls the friends service directly and checks a relationship from both sides: through the lists
 * each player gets and through the events queued on the other player's stream. Streams are opened
 * before the action whose event a test wants to read. The last test repeats the main steps on
 * PostgreSQL, with the storage, store, hub and service built by hand instead of taken from the
 * fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SocialFixture.h"
#include "server/PostgresCluster.h"
#include "server/PostgresStorage.h"

using services::Availability;
using services::ApiError;

namespace {

using FriendsServiceTest = SocialFixture;

// Keeps the order of the list, so comparing several ids also checks their order. Each entry must
// hold a string at member.id; an empty list gives no ids.
std::vector<std::string> Ids(const nlohmann::json& list) {
  std::vector<std::string> ids;
  for (const auto& entry : list) ids.push_back(entry["member"]["id"]);
  return ids;
}

TEST_F(FriendsServiceTest, ARequestWaitsUntilTheOtherSideAsksToo) {
  // Both streams must exist before the requests, since the hub does not deliver to a player who
  // has none.
  auto bobStream = hub.Open("bob");
  auto aliceStream = hub.Open("alice");

  EXPECT_EQ(friends->AddFriend("alice", "bob")["type"], "outgoingRequest");
  EXPECT_EQ(Ids(friends->Relationships("alice")["outgoingRequests"]), std::vector<std::string>{"bob"});
  EXPECT_EQ(Ids(friends->Relationships("bob")["incomingRequests"]), std::vector<std::string>{"alice"});
  services::ServerEvent asked = NextEvent(*bobStream);
  EXPECT_EQ(asked.name, "relationshipAdded");
  EXPECT_EQ(asked.data["type"], "incomingRequest");
  EXPECT_EQ(asked.data["member"]["id"], "alice");

  // There is no separate call to accept: Bob's request meets Alice's waiting one, so the answer is
  // "friend" at once and the pending entries on both sides disappear.
  nlohmann::json made = friends->AddFriend("bob", "alice");
  EXPECT_EQ(made["type"], "friend");
  for (const char* self : {"alice", "bob"}) {
    nlohmann::json lists = friends->Relationships(self);
    EXPECT_EQ(lists["friends"].size(), 1u) << self;
    EXPECT_TRUE(lists["incomingRequests"].empty()) << self;
    EXPECT_TRUE(lists["outgoingRequests"].empty()) << self;
  }
  services::ServerEvent accepted = NextEvent(*aliceStream);
  EXPECT_EQ(accepted.name, "relationshipAdded");
  EXPECT_EQ(accepted.data["type"], "friend");
  EXPECT_EQ(accepted.data["member"]["id"], "bob");
}

TEST_F(FriendsServiceTest, ABlockEndsTheFriendshipAndListsThePlayerOnlyAsBlocked) {
  friends->AddFriend("alice", "bob");
  friends->AddFriend("bob", "alice");
  friends->AddFriend("carol", "alice");
  // Opened after the requests above, so that their events are not in the queue and the deletion is
  // the first one read.
  auto bobStream = hub.Open("bob");

  friends->AddBlock("alice", "bob");
  friends->AddBlock("alice", "carol");
  // Bob was a friend and Carol had only a request waiting; a block clears either kind of tie and
  // leaves just the entry under "blocks".
  nlohmann::json lists = friends->Relationships("alice");
  EXPECT_TRUE(lists["friends"].empty());
  EXPECT_TRUE(lists["incomingRequests"].empty());
  EXPECT_EQ(Ids(lists["blocks"]), (std::vector<std::string>{"bob", "carol"}));
  EXPECT_TRUE(friends->Relationships("bob")["friends"].empty());
  EXPECT_EQ(NextEvent(*bobStream).name, "relationshipDeleted");
  EXPECT_THROW(friends->AddFriend("bob", "alice"), ApiError);

  // Lifting the block does not bring the friendship back: Bob's next request starts again as an
  // outgoing one.
  friends->DeleteBlock("alice", "bob");
  EXPECT_EQ(friends->AddFriend("bob", "alice")["type"], "outgoingRequest");
}

TEST_F(FriendsServiceTest, RefusesWhatThePlayersRelationshipsDoNotAllow) {
  friends->AddFriend("alice", "carol");
  struct Case {
    const char* what;
    // A std::function, because the calls capture the fixture to reach its service.
    std::function<void()> call;
    int status;
  };
  // The statuses follow the kind of refusal: 400 for arguments that are unusable in themselves,
  // 404 for an id or relationship that does not exist, 403 for a message to someone who is not a
  // friend.
  const Case cases[] = {
      {"befriend oneself", [&] { friends->AddFriend("alice", "alice"); }, 400},
      {"befriend nobody", [&] { friends->AddFriend("alice", ""); }, 400},
      {"befriend an unknown id", [&] { friends->AddFriend("alice", "mallory"); }, 404},
      {"remove a stranger", [&] { friends->DeleteFriend("alice", "bob"); }, 404},
      {"delete a request never made", [&] { friends->DeleteRequest("alice", "bob"); }, 404},
      {"unblock a player never blocked", [&] { friends->DeleteBlock("alice", "bob"); }, 404},
      {"message a stranger", [&] { friends->SendMessage("alice", "bob", {{"text", "hi"}}); }, 403},
      {"an activity that is no object", [&] { friends->SetPresence("alice", Availability::Busy, "busy"); }, 400},
      {"an oversized activity",
       [&] { friends->SetPresence("alice", Availability::Busy, {{"Status", std::string(2000, 'x')}}); }, 400},
  };
  for (const Case& c : cases) {
    // Caught by hand because the status must be compared too. The failure line is reached only
    // when the call returns normally.
    try {
      c.call();
      ADD_FAILURE() << c.what << " was allowed";
    } catch (const ApiError& e) {
      EXPECT_EQ(e.status(), c.status) << c.what;
    }
  }
  // Alice's request from the start of the test is still there, so the refused calls did not
  // disturb it.
  EXPECT_EQ(Ids(friends->Relationships("carol")["incomingRequests"]), std::vector<std::string>{"alice"});
}

TEST_F(FriendsServiceTest, PresenceReachesFriendsOnlyAndGoesOfflineWithTheStream) {
  friends->AddFriend("alice", "bob");
  friends->AddFriend("bob", "alice");
  auto bobStream = hub.Open("bob");
  auto carolStream = hub.Open("carol");
  auto aliceStream = hub.Open("alice");

  friends->SetPresence("alice", Availability::Busy, {{"Status", "In Friends Menu"}});
  services::ServerEvent update = NextEvent(*bobStream);
  EXPECT_EQ(update.name, "presenceUpdated");
  EXPECT_EQ(update.data["memberId"], "alice");
  EXPECT_EQ(update.data["presence"]["availability"], "Busy");
  EXPECT_EQ(update.data["presence"]["activity"]["Status"], "In Friends Menu");
  EXPECT_EQ(update.data["presence"]["lastSeen"], "2027-01-15T08:00:00Z");
  // Carol is no friend of Alice, so her stream has nothing to give; an event with an empty name
  // stands for that.
  EXPECT_TRUE(NextEvent(*carolStream).name.empty());

  // The clock moves before the release, so lastSeen shows when the stream ended, 08:01:00, and not
  // when the presence was set, 08:00:00. The last activity is kept.
  now += 60;
  hub.Release(aliceStream);
  nlohmann::json seen = friends->Relationships("bob")["friends"][0]["member"]["presence"];
  EXPECT_EQ(seen["availability"], "Offline");
  EXPECT_EQ(seen["lastSeen"], "2027-01-15T08:01:00Z");
  EXPECT_EQ(seen["activity"]["Status"], "In Friends Menu");
}

}  // namespace

namespace {

// The same records on the PostgreSQL storage of a larger deployment.
TEST(FriendsOnPostgres, RequestsFriendshipsAndBlocksKeepTheirShape) {
  // Declared first and so destroyed last: the cluster outlives the storage connected to it.
  wgtest::PostgresCluster cluster;
  // Missing binaries skip the test, while a cluster that has them but does not run fails it.
  if (cluster.binariesMissing()) GTEST_SKIP() << "PostgreSQL storage not tested: " << cluster.problem();
  ASSERT_TRUE(cluster.running()) << cluster.problem();
  services::PostgresStorage storage(cluster.connection());
  services::SocialStore store(storage);
  services::EventHub hub(services::EventHub::Limits{8, 8});
  services::FriendsService friends(store, hub, [](const std::string& id) { return id != "nobody"; },
                                   [] { return std::int64_t{1'800'000'000}; });
  friends.AddFriend("alice", "bob");
  friends.AddFriend("carol", "alice");
  EXPECT_EQ(friends.AddFriend("bob", "alice")["type"], "friend");
  friends.AddBlock("alice", "carol");
  nlohmann::json lists = friends.Relationships("alice");
  EXPECT_EQ(Ids(lists["friends"]), std::vector<std::string>{"bob"});
  EXPECT_TRUE(lists["incomingRequests"].empty());
  EXPECT_EQ(Ids(lists["blocks"]), std::vector<std::string>{"carol"});
  // The block also removes the request from Carol's own list, not just from Alice's.
  EXPECT_TRUE(friends.Relationships("carol")["outgoingRequests"].empty());
}

}  // namespace
