/*
 * Tests the relay from the HTTP API down to the datagrams. Two signed-in installations create and
 * join an allocation through RelayClient, and the endpoints they get back open two transports that
 * send to each other. The second test stays with HTTP and checks how full, unknown, malformed and
 * unauthenticated requests are answered.
 */
#include <gtest/gtest.h>

#include "platform/RelayClient.h"
#include "platform/RelayTransport.h"
#include "server/ServerFixture.h"

namespace {

using platform::RelayClient;
using platform::ServicesResult;

class RelayRoutes : public wgtest::ServerFixture {
 protected:
  // The order is fixed: the base fills in the options, Start builds the server from them, and
  // signing in needs a running server. Separate folders keep the two credentials apart, which
  // makes two players.
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
    host = SignedIn(hostFolder);
    guest = SignedIn(guestFolder);
  }
  wgtest::TempFolder hostFolder, guestFolder;
  std::unique_ptr<platform::ServicesAuth> host, guest;
};

TEST_F(RelayRoutes, MembersMeetByJoinCodeAndExchangeDatagramsBothWays) {
  RelayClient hosting(host->connection()), joining(guest->connection());
  ServicesResult result;
  const auto created = hosting.CreateAllocation(1, &result);
  ASSERT_TRUE(created) << result.error;
  EXPECT_EQ(created->connectionType, "dtls");
  EXPECT_EQ(created->endpoint.host, "127.0.0.1");
  std::string code = created->joinCode;
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto joined = joining.JoinAllocation(code, &result);
  ASSERT_TRUE(joined) << result.error;
  EXPECT_EQ(joined->allocationId, created->allocationId);
  EXPECT_EQ(joined->hostMemberId, created->endpoint.memberId);
  EXPECT_NE(joined->endpoint.key, created->endpoint.key);

  platform::RelayTransport a, b;
  std::vector<std::uint8_t> atA, atB;
  // The datagram callback copies the inbox pointer, because the loop variables are gone by the
  // time it is called. Payloads are appended byte by byte, so an inbox does not show where one
  // datagram ended.
  for (const auto& member : {std::pair{&a, &atA}, std::pair{&b, &atB}}) {
    auto* t = member.first;
    auto* inbox = member.second;
    t->events().connected = [] {};
    t->events().memberJoined = [](std::uint32_t) {};
    t->events().memberLeft = [](std::uint32_t) {};
    t->events().disconnected = [] {};
    t->events().datagram = [inbox](std::uint32_t, std::uint8_t, const std::vector<std::uint8_t>& p) {
      inbox->insert(inbox->end(), p.begin(), p.end());
    };
  }
  ASSERT_TRUE(a.Connect(created->endpoint));
  ASSERT_TRUE(b.Connect(joined->endpoint));
  bool sent = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // One thread serves both ends by turns. Connect returning true is not yet a connection, so
  // sending waits until both report connected; the flag then stops a second exchange. The deadline
  // turns a lost datagram into failed expectations instead of a hang.
  while ((atA.empty() || atB.empty()) && std::chrono::steady_clock::now() < deadline) {
    a.Poll(std::chrono::milliseconds(1));
    b.Poll(std::chrono::milliseconds(1));
    if (!sent && a.connected() && b.connected()) {
      const std::vector<std::uint8_t> hello{'h'}, reply{'g'};
      sent = a.Send(joined->endpoint.memberId, 0, hello) && b.Send(created->endpoint.memberId, 1, reply);
    }
  }
  EXPECT_EQ(atB, std::vector<std::uint8_t>{'h'});
  EXPECT_EQ(atA, std::vector<std::uint8_t>{'g'});
}

TEST_F(RelayRoutes, AnUnknownCodeAFullAllocationAndBadValuesAreRefused) {
  RelayClient hosting(host->connection()), joining(guest->connection());
  const auto created = hosting.CreateAllocation(1);
  ASSERT_TRUE(created);
  ASSERT_TRUE(joining.JoinAllocation(created->joinCode));
  ServicesResult result;
  // The single guest place is taken, and joining again as the same player does not reuse it.
  EXPECT_FALSE(joining.JoinAllocation(created->joinCode, &result));
  EXPECT_EQ(result.status, 409);
  // Picks a code that is certain to differ from the one just created.
  EXPECT_FALSE(joining.JoinAllocation(created->joinCode == "ZZZZZZ" ? "YYYYYY" : "ZZZZZZ", &result));
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.code, "unknown_join_code");
  EXPECT_FALSE(hosting.CreateAllocation(0, &result));
  EXPECT_EQ(result.status, 400);
  // Raw calls are used because the typed client cannot send a number as the code or a fraction as
  // the count.
  EXPECT_EQ(host->connection().Call("POST", "/api/relay/join", {{"joinCode", 42}}).status, 400);
  EXPECT_EQ(host->connection().Call("POST", "/api/relay/allocations", {{"maxConnections", 1.5}}).status, 400);
  // This connection knows the certificate but has no session, so even a valid body gets 401.
  platform::ServicesConnection anonymous(server->url(), server->certificatePath());
  EXPECT_EQ(anonymous.Call("POST", "/api/relay/allocations", {{"maxConnections", 1}}).status, 401);
}

}  // namespace
