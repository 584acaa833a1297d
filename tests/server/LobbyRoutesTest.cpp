/*
 * Takes two signed-in players through the lobby routes of a running server and checks that
 * refusals arrive with the right HTTP status and code. Time is under the test's control: the
 * server reads its steady clock from the fixture, so expiry needs no real waiting.
 */
#include <gtest/gtest.h>

#include "platform/LobbyClient.h"
#include "server/ServerFixture.h"

namespace {

using namespace std::chrono_literals;
using platform::LobbyClient;
using platform::ServicesResult;

class LobbyRoutes : public wgtest::ServerFixture {
 protected:
  // The clock has to be in the options before Start, and the players can sign in only once the
  // server runs.
  void SetUp() override {
    ServerFixture::SetUp();
    options.steadyClock = [this] { return now; };
    Start();
    host = SignedIn(hostFolder);
    guest = SignedIn(guestFolder);
  }

  // With two places, the host and one guest fill the lobby.
  static platform::LobbyOptions QuickMatch() {
    platform::LobbyOptions lobby;
    lobby.name = "Useless Lobby Name";
    lobby.maxPlayers = 2;
    lobby.data["j"] = {"ABC234", "public"};
    return lobby;
  }

  // The server's clock reads this through the lambda set in SetUp, so adding to it moves the
  // server's time.
  std::chrono::steady_clock::time_point now{};
  wgtest::TempFolder hostFolder, guestFolder;
  std::unique_ptr<platform::ServicesAuth> host, guest;
};

TEST_F(LobbyRoutes, APlayerQuickJoinsTheLobbyAnotherCreatedAndTheHostEndsIt) {
  LobbyClient hosting(host->connection()), joining(guest->connection());
  ServicesResult result;
  EXPECT_FALSE(joining.QuickJoin(&result));
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.code, "no_open_lobby");

  const auto created = hosting.Create(QuickMatch(), &result);
  ASSERT_TRUE(created) << result.error;
  EXPECT_EQ(created->hostId, host->PlayerId());
  const auto joined = joining.QuickJoin(&result);
  ASSERT_TRUE(joined) << result.error;
  EXPECT_EQ(joined->id, created->id);
  EXPECT_EQ(joined->name, "Useless Lobby Name");
  EXPECT_EQ(joined->data.at("j").value, "ABC234");
  EXPECT_EQ(joined->playerIds, (std::vector<std::string>{host->PlayerId(), guest->PlayerId()}));

  // A guest may neither keep the lobby alive, remove the host nor delete it. The same guest may
  // remove themselves further down, so what counts is who is being removed.
  EXPECT_FALSE(joining.Heartbeat(created->id, &result));
  EXPECT_EQ(result.status, 403);
  EXPECT_FALSE(joining.RemovePlayer(created->id, host->PlayerId(), &result));
  EXPECT_EQ(result.status, 403);
  EXPECT_FALSE(joining.Delete(created->id, &result));
  EXPECT_EQ(result.status, 403);
  EXPECT_TRUE(hosting.Heartbeat(created->id));
  EXPECT_TRUE(joining.RemovePlayer(created->id, guest->PlayerId()));
  const auto left = hosting.Get(created->id);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->playerIds, std::vector<std::string>{host->PlayerId()});
  EXPECT_TRUE(hosting.Delete(created->id));
  EXPECT_FALSE(hosting.Get(created->id, &result));
  EXPECT_EQ(result.status, 404);
}

TEST_F(LobbyRoutes, ALobbyWithoutHeartbeatExpires) {
  LobbyClient hosting(host->connection()), joining(guest->connection());
  const auto created = hosting.Create(QuickMatch());
  ASSERT_TRUE(created);
  // Exactly thirty seconds is already too long, and the late heartbeat is answered with 404
  // instead of reviving the lobby.
  now += 30s;
  ServicesResult result;
  EXPECT_FALSE(hosting.Heartbeat(created->id, &result));
  EXPECT_EQ(result.status, 404);
  EXPECT_FALSE(joining.QuickJoin(&result));
  EXPECT_EQ(result.code, "no_open_lobby");
}

TEST_F(LobbyRoutes, MalformedRequestsAndMissingTokensAreRefused) {
  platform::ServicesConnection& connection = host->connection();
  // Each body has a single fault: no name, no places, a number sent as text, a flag sent as text,
  // a data entry that is no object, and an unknown visibility.
  const nlohmann::json bad[] = {
      {{"maxPlayers", 2}},
      {{"name", "x"}, {"maxPlayers", 0}},
      {{"name", "x"}, {"maxPlayers", "2"}},
      {{"name", "x"}, {"maxPlayers", 2}, {"isPrivate", "no"}},
      {{"name", "x"}, {"maxPlayers", 2}, {"data", {{"j", "ABC234"}}}},
      {{"name", "x"}, {"maxPlayers", 2}, {"data", {{"j", {{"value", "A"}, {"visibility", "everyone"}}}}}},
  };
  for (const auto& body : bad) {
    const ServicesResult result = connection.Call("POST", "/api/lobbies", body);
    EXPECT_EQ(result.status, 400) << body.dump();
  }
  // This connection never signs in, so its well-formed request is refused with 401 for want of a
  // token.
  platform::ServicesConnection anonymous(server->url(), server->certificatePath());
  EXPECT_EQ(anonymous.Call("POST", "/api/lobbies/quickjoin", nlohmann::json::object()).status, 401);
}

}  // namespace
