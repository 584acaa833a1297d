/*
 * Runs a real relay server on loopback and talks to it over ENet. Member wraps the client
 * transport and records what its callbacks hear, while RawPeer is a bare connection for hand-made
 * bytes. The fixture prepares one allocation with a host and a guest; a test connects them and
 * then calls PollUntil, which keeps the client side moving until the expected events or counts are
 * there. The relay itself is never polled by the tests, so its counters are waited for in the same
 * way as events.
 */
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <enet/enet.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include "platform/RelayTransport.h"
#include "server/relay/RelayServer.h"

namespace services {
namespace {

using platform::RelayDatagram;
using platform::RelayTransport;
using Bytes = std::vector<std::uint8_t>;

// Turns a grant into the form a client connects with: the binary allocation id and key become hex
// text, the rest is passed on as it is.
platform::RelayEndpoint EndpointOf(const RelayGrant& grant, std::uint16_t port) {
  return {"127.0.0.1", port, RelayDatagram::Hex(grant.allocationId), grant.memberId, RelayDatagram::Hex(grant.key)};
}

// A member's transport with everything it heard.
struct Member {
  RelayTransport transport;
  std::vector<std::pair<std::uint32_t, Bytes>> received;
  std::vector<std::uint32_t> joined, left;
  bool lost = false;

  // The callbacks hold this pointer, so a Member must stay at one address for as long as its
  // transport lives; it can be put on the heap but not copied.
  Member() {
    auto& events = transport.events();
    events.connected = [] {};
    events.memberJoined = [this](std::uint32_t m) { joined.push_back(m); };
    events.memberLeft = [this](std::uint32_t m) { left.push_back(m); };
    events.datagram = [this](std::uint32_t from, std::uint8_t, const Bytes& payload) {
      received.emplace_back(from, payload);
    };
    events.disconnected = [this] { lost = true; };
  }
};

// A bare ENet connection that sends whatever bytes a test makes.
struct RawPeer {
  // A host without an address is client only. It has room for one peer, and the two zeros leave
  // the bandwidth unlimited.
  ENetHost* host = enet_host_create(nullptr, 1, RelayDatagram::kChannels, 0, 0);
  ENetPeer* peer = nullptr;

  explicit RawPeer(std::uint16_t port) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer = enet_host_connect(host, &address, RelayDatagram::kChannels, 0);
    ENetEvent event;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // enet_host_connect only starts the handshake, which advances while the host is serviced, here
    // in slices of 10 milliseconds. A timeout is recorded with ADD_FAILURE because googletest's
    // fatal assertions cannot be used in a constructor.
    while (std::chrono::steady_clock::now() < deadline) {
      if (enet_host_service(host, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) return;
    }
    ADD_FAILURE() << "the raw peer did not connect";
  }
  ~RawPeer() {
    // A reset drops the peer without sending a disconnect notice, so the other side is not told.
    enet_peer_reset(peer);
    enet_host_destroy(host);
  }
  void Send(const Bytes& bytes, std::uint8_t channel = 0) {
    // Reliable delivery makes a drop seen by a test the relay's decision and not a loss on the
    // way. enet_packet_create copies the bytes, and the flush sends them without waiting for the
    // next Pump.
    enet_peer_send(peer, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
  }
  void Pump() {
    ENetEvent event;
    // ENet handles acknowledgements and resends while the host is serviced, so a connection that
    // is never pumped would time out. Received packets belong to the caller and must be destroyed
    // even though their content is ignored.
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
  }
};

struct RelayServerTest : ::testing::Test {
  // The order of these members matters: the relay is built on the allocations and destroyed before
  // them, and the guest's grant needs the host's join code. Port 0 lets the system choose a free
  // port, which relay.port() then reports.
  RelayAllocations allocations;
  RelayServer relay{allocations, "127.0.0.1", 0};
  RelayGrant host = *allocations.Create("host", 1).grant;
  RelayGrant guest = *allocations.Join("guest", host.joinCode).grant;

  // Polls the members (and the raw peer) until `done` holds; false after five seconds.
  bool PollUntil(std::vector<Member*> members, const std::function<bool()>& done, RawPeer* raw = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      for (Member* m : members) m->transport.Poll(std::chrono::milliseconds(1));
      if (raw != nullptr) raw->Pump();
      // Without members nothing in the loop waits, so this sleep keeps it from spinning.
      if (members.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::uint64_t Dropped() const {
    const auto c = relay.counters();
    return c.unauthenticated + c.refused;
  }
};

TEST_F(RelayServerTest, TwoMembersExchangeDatagramsBothWaysInOrder) {
  Member a, b;
  ASSERT_TRUE(a.transport.Connect(EndpointOf(host, relay.port())));
  ASSERT_TRUE(b.transport.Connect(EndpointOf(guest, relay.port())));
  // Each side must have heard of the other before anything is sent, or the first datagrams could
  // find nobody to go to.
  ASSERT_TRUE(PollUntil({&a, &b}, [&] { return a.joined.size() == 1 && b.joined.size() == 1; }));
  EXPECT_EQ(a.joined.front(), guest.memberId);
  EXPECT_EQ(b.joined.front(), host.memberId);

  // The host sends to member 0 and so reaches the guest without naming it, while the guest names
  // the host. The first byte is the index, which lets the later loop check the order, and the
  // second tells the directions apart.
  for (std::uint8_t i = 0; i < 20; ++i) {
    const Bytes toGuest{i, 1}, toHost{i, 2};
    ASSERT_TRUE(a.transport.Send(0, 1, toGuest));
    ASSERT_TRUE(b.transport.Send(host.memberId, 0, toHost));
  }
  ASSERT_TRUE(PollUntil({&a, &b}, [&] { return a.received.size() == 20 && b.received.size() == 20; }));
  for (std::uint8_t i = 0; i < 20; ++i) {
    EXPECT_EQ(b.received[i], std::make_pair(host.memberId, Bytes{i, 1}));
    EXPECT_EQ(a.received[i], std::make_pair(guest.memberId, Bytes{i, 2}));
  }
  // Both are refused by the sending transport: one byte over the limit, and a channel one past the
  // last, since channels count from 0. The relayed count therefore stays at 20 + 20 = 40.
  EXPECT_FALSE(a.transport.Send(0, 0, Bytes(RelayDatagram::kMaxPayloadBytes + 1)));
  EXPECT_FALSE(a.transport.Send(0, RelayDatagram::kChannels, Bytes{1}));
  EXPECT_EQ(relay.counters().relayed, 40u);
  EXPECT_EQ(Dropped(), 0u);
  EXPECT_EQ(a.transport.rejected() + b.transport.rejected(), 0u);
}

TEST_F(RelayServerTest, TamperedForeignAndReplayedDatagramsAreDroppedAndCounted) {
  Member b;
  ASSERT_TRUE(b.transport.Connect(EndpointOf(guest, relay.port())));
  ASSERT_TRUE(PollUntil({&b}, [&] { return b.transport.connected(); }));
  const RelayGrant stranger = *allocations.Create("stranger", 1).grant;

  RawPeer raw(relay.port());
  std::uint64_t counter = 0;
  // Each call takes a new counter value, so a fresh datagram is never mistaken for a replay.
  // Identity and key are separate arguments so that a case can claim one member with another key.
  auto seal = [&](RelayDatagram::Kind kind, const Bytes& payload, const RelayGrant& as,
                  const RelayDatagram::Key& key) {
    return RelayDatagram::Seal({as.allocationId, as.memberId, ++counter}, RelayDatagram::Direction::ToRelay, 0,
                               {kind, 0, payload}, key);
  };
  // The hello binds this raw connection to the host member; the guest's joined event shows that
  // the relay accepted it.
  raw.Send(seal(RelayDatagram::Kind::Hello, {}, host, host.key));
  ASSERT_TRUE(PollUntil({&b}, [&] { return b.joined.size() == 1; }, &raw));
  // Kept after its delivery, because the replay case sends these same bytes again.
  const Bytes first = seal(RelayDatagram::Kind::Data, {7}, host, host.key);
  raw.Send(first);
  ASSERT_TRUE(PollUntil({&b}, [&] { return b.received.size() == 1; }, &raw));

  RelayDatagram::Key wrongKey{};
  randombytes_buf(wrongKey.data(), wrongKey.size());
  struct Case {
    const char* what;
    std::function<Bytes()> make;
    bool authentic;  // counted as refused rather than unauthenticated
  };
  const Case cases[] = {
      {"a flipped sealed byte",
       [&] {
         Bytes d = seal(RelayDatagram::Kind::Data, {9, 9, 9}, host, host.key);
         d.back() ^= 0x01;
         return d;
       },
       false},
      {"a changed counter",
       [&] {
         Bytes d = seal(RelayDatagram::Kind::Data, {9}, host, host.key);
         // The offset skips the allocation id and the four bytes of the member id and lands in the
         // counter. The counter is covered by the seal, so changing one bit makes the whole
         // datagram unauthenticated.
         d[RelayDatagram::kAllocationIdBytes + 4] ^= 0x40;
         return d;
       },
       false},
      {"a key that is not the member's", [&] { return seal(RelayDatagram::Kind::Data, {9}, host, wrongKey); }, false},
      {"too short to hold a seal", [&] { return Bytes(20, 0); }, false},
      {"the other member's id and key", [&] { return seal(RelayDatagram::Kind::Data, {9}, guest, guest.key); }, true},
      {"another allocation's member", [&] { return seal(RelayDatagram::Kind::Data, {9}, stranger, stranger.key); },
       true},
      {"a replay of an earlier datagram", [&] { return first; }, true},
      {"a second hello", [&] { return seal(RelayDatagram::Kind::Hello, {}, host, host.key); }, true},
  };
  // The cases share one connection, so counts are compared with a snapshot taken just before. The
  // wait ends after one more drop of either kind; the growth of refused then tells which it was, 0
  // for a broken seal and 1 for a valid seal in the wrong place.
  for (const Case& c : cases) {
    const auto before = relay.counters();
    raw.Send(c.make());
    ASSERT_TRUE(PollUntil({&b}, [&] { return Dropped() == before.unauthenticated + before.refused + 1; }, &raw))
        << c.what;
    const auto after = relay.counters();
    EXPECT_EQ(after.refused - before.refused, c.authentic ? 1u : 0u) << c.what;
  }
  // Eight drops have not cost the connection its place: a new datagram still arrives. Only {7} and
  // {8} were passed on, hence 2 relayed.
  raw.Send(seal(RelayDatagram::Kind::Data, {8}, host, host.key));
  ASSERT_TRUE(PollUntil({&b}, [&] { return b.received.size() == 2; }, &raw));
  EXPECT_EQ(b.received.back().second, Bytes{8});
  EXPECT_EQ(relay.counters().relayed, 2u);
}

TEST_F(RelayServerTest, ASecondConnectionCannotSpeakForABoundMember) {
  Member a, impostor;
  ASSERT_TRUE(a.transport.Connect(EndpointOf(host, relay.port())));
  ASSERT_TRUE(PollUntil({&a}, [&] { return a.transport.connected(); }));
  // Connect succeeds locally with the same grant; the refusal comes from the relay, so the test
  // waits for its counter. The first connection must not hear of a new member.
  ASSERT_TRUE(impostor.transport.Connect(EndpointOf(host, relay.port())));
  ASSERT_TRUE(PollUntil({&a, &impostor}, [&] { return relay.counters().refused == 1; }));
  EXPECT_FALSE(impostor.transport.connected());
  EXPECT_TRUE(a.joined.empty());
}

TEST_F(RelayServerTest, LeavingTellsTheOthersAndTheCreatorLeavingEndsTheAllocation) {
  Member a;
  auto b = std::make_unique<Member>();
  ASSERT_TRUE(a.transport.Connect(EndpointOf(host, relay.port())));
  ASSERT_TRUE(b->transport.Connect(EndpointOf(guest, relay.port())));
  ASSERT_TRUE(PollUntil({&a, b.get()}, [&] { return a.joined.size() == 1 && b->joined.size() == 1; }));
  // Destroying the member closes its transport, which is why this one lives on the heap.
  b.reset();
  ASSERT_TRUE(PollUntil({&a}, [&] { return a.left.size() == 1; }));
  EXPECT_EQ(a.left.front(), guest.memberId);

  Member c;
  // The allocation admits one guest, so this join works only because the first guest's place is
  // free again.
  ASSERT_TRUE(c.transport.Connect(EndpointOf(*allocations.Join("late", host.joinCode).grant, relay.port())));
  ASSERT_TRUE(PollUntil({&a, &c}, [&] { return c.joined.size() == 1; }));
  a.transport.Disconnect();
  ASSERT_TRUE(PollUntil({&c}, [&] { return c.lost; }));
  // The remaining member hears that the creator left and then loses its own connection; the join
  // code ends with the allocation.
  EXPECT_EQ(c.left, std::vector<std::uint32_t>{host.memberId});
  EXPECT_EQ(allocations.Join("later", host.joinCode).refusal, RelayRefusal::UnknownCode);
}

}  // namespace
}  // namespace services
