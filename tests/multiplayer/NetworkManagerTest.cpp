/*
 * Runs a host and a client NetworkManager in one World, joined by a RelayServer on loopback, and
 * checks spawning, ownership, calls and departures across the two. The fixture obtains the relay
 * grants, SetUp builds the managers and starts the host, and Connect then joins the client, so
 * player objects can be looked up only after Connect. An action on one side takes effect on the
 * other after some delay, so tests step the harness until the effect shows. Probe components
 * record which calls ran and who sent them. One test also drives a third relay member by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "platform/NetEnvelope.h"
#include "platform/NetworkManager.h"
#include "server/relay/RelayAllocations.h"
#include "server/relay/RelayServer.h"
#include "support/Harness.h"

namespace {

using platform::NetworkManager;
using platform::NetworkObject;
using platform::RpcDirection;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kAsk = 11;   // a to-host call of the probe
constexpr std::uint32_t kTell = 12;  // an all-bound call of the probe

// A networked component that keeps the calls it ran: the payload's first byte and the sender.
struct Probe : engine::Component {
  // Calls are kept in order of arrival, so a comparison with a whole list also shows that no call
  // ran twice.
  std::vector<std::pair<int, std::uint32_t>> asked, told;
  void Awake() override {
    // The result is used without a null test, so the NetworkObject must already be on this object
    // when Awake runs. Networked and sceneObject both add it before the Probe.
    auto* object = GetComponent<NetworkObject>();
    // The handlers capture this Probe and read p[0], so a call that reaches them needs a payload
    // of at least one byte.
    object->SetRpcHandler(*this, kAsk, RpcDirection::ToHost,
                          [this](std::span<const std::uint8_t> p, std::uint32_t from) { asked.emplace_back(p[0], from); });
    object->SetRpcHandler(*this, kTell, RpcDirection::ToAll,
                          [this](std::span<const std::uint8_t> p, std::uint32_t from) { told.emplace_back(p[0], from); });
  }
};

engine::ObjectTemplate Networked(const char* name) {
  return engine::ObjectTemplate(name, [](engine::GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<Probe>();
  });
}

// The relay hands out the allocation id and key as bytes, while the endpoint takes them as hex
// text; the member id passes through as it is.
platform::RelayEndpoint EndpointOf(const services::RelayGrant& grant, std::uint16_t port) {
  return {"127.0.0.1", port, platform::RelayDatagram::Hex(grant.allocationId), grant.memberId,
          platform::RelayDatagram::Hex(grant.key)};
}

Probe& ProbeOf(NetworkObject* object) { return *object->GetComponent<Probe>(); }

struct NetworkGame : ::testing::Test {
  // Declared before the relay and the grants because their initialisers use it: members are built
  // in the order they are declared.
  services::RelayAllocations allocations;
  // Port 0 lets the system pick a free port, so the real one has to be read from relay.port().
  services::RelayServer relay{allocations, "127.0.0.1", 0};
  // Comes before the other two grants because they join with its code. Each grant is dereferenced
  // at once, so the fixture relies on the allocation and both joins succeeding.
  services::RelayGrant hostGrant = *allocations.Create("host", 2).grant;
  services::RelayGrant guestGrant = *allocations.Join("guest", hostGrant.joinCode).grant;
  services::RelayGrant forgerGrant = *allocations.Join("forger", hostGrant.joinCode).grant;
  wgtest::Harness h;
  engine::ObjectTemplate unit = Networked("Unit");
  NetworkManager* host = nullptr;
  NetworkManager* client = nullptr;
  std::vector<std::uint32_t> hostHeardGone;

  // Both managers get the same templates before they start: the host spawns from them, and the
  // client needs them to build its own copy of what the host spawned.
  NetworkManager* Manager(engine::World& w, const char* name) {
    auto* manager = w.CreateObject(name)->AddComponent<NetworkManager>();
    manager->playerPrefab = Networked("Player");
    manager->AddNetworkPrefab(unit);
    return manager;
  }

  void SetUp() override {
    engine::LogCapture::SetConsoleEcho(false);
    // Both managers live in the same world, so one step of the harness advances host and client
    // together.
    h.LoadScene([&](engine::World& w) {
      host = Manager(w, "HostNetwork");
      client = Manager(w, "ClientNetwork");
    });
    host->OnClientDisconnectCallback = [&](std::uint32_t id) { hostHeardGone.push_back(id); };
    client->OnClientDisconnectCallback = [](std::uint32_t) {};
    ASSERT_TRUE(host->StartHost(EndpointOf(hostGrant, relay.port())));
  }
  void TearDown() override { engine::LogCapture::SetConsoleEcho(true); }

  void Connect() {
    ASSERT_TRUE(client->StartClient(EndpointOf(guestGrant, relay.port()), hostGrant.memberId));
    // Waits for the guest's player on the host and for both players on the client, so that callers
    // can use these lookups without a null test. The host's own player object is not part of the
    // wait.
    ASSERT_TRUE(h.StepUntilReal([&] {
      return host->PlayerObjectOf(guestGrant.memberId) && client->PlayerObjectOf(hostGrant.memberId) &&
             client->PlayerObjectOf(guestGrant.memberId);
    }));
  }
};

TEST_F(NetworkGame, PlayersAreSpawnedOnBothDevicesAndCallsReachTheirComponent) {
  Connect();
  // The comparison below depends on order: the host comes first, then the guest, and both devices
  // must list them alike.
  const std::vector<std::uint32_t> both = {hostGrant.memberId, guestGrant.memberId};
  EXPECT_TRUE(host->IsHost());
  EXPECT_FALSE(client->IsHost());
  EXPECT_EQ(host->ConnectedClientsIds(), both);
  EXPECT_EQ(client->ConnectedClientsIds(), both);
  EXPECT_EQ(client->LocalClientId(), guestGrant.memberId);
  EXPECT_TRUE(client->PlayerObjectOf(guestGrant.memberId)->IsOwner());
  EXPECT_FALSE(client->PlayerObjectOf(hostGrant.memberId)->IsOwner());

  // The client's player object asks the host.
  NetworkObject* own = client->PlayerObjectOf(guestGrant.memberId);
  ASSERT_TRUE(own->SendServerRpc(ProbeOf(own), kAsk, Bytes{7}));
  // The call was sent from the client's copy of the player object but runs on the host's copy of
  // it, so the host's Probe is the one to watch. It must record the payload 7 with the guest's
  // member id as the sender.
  Probe& onHost = ProbeOf(host->PlayerObjectOf(guestGrant.memberId));
  ASSERT_TRUE(h.StepUntilReal([&] { return !onHost.asked.empty(); }));
  EXPECT_EQ(onHost.asked.front(), std::make_pair(7, guestGrant.memberId));

  // A unit spawned by the host appears on the client where it stands and hears the host's calls.
  NetworkObject* hostUnit = host->Spawn(unit, {3, 4, 0}, hostGrant.memberId);
  ASSERT_NE(hostUnit, nullptr);
  ASSERT_TRUE(h.StepUntilReal([&] { return client->Find(hostUnit->NetworkObjectId()) != nullptr; }));
  NetworkObject* clientUnit = client->Find(hostUnit->NetworkObjectId());
  EXPECT_EQ(clientUnit->transform().position().x, 3.0f);
  EXPECT_EQ(clientUnit->transform().position().y, 4.0f);
  ASSERT_TRUE(hostUnit->SendClientRpc(ProbeOf(hostUnit), kTell, Bytes{5}));
  ASSERT_TRUE(h.StepUntilReal([&] { return !ProbeOf(clientUnit).told.empty(); }));
  // An all-bound call also runs on the host that sent it. Each copy must hold exactly one entry, 5
  // with the host's id.
  EXPECT_EQ(ProbeOf(hostUnit).told, (std::vector<std::pair<int, std::uint32_t>>{{5, hostGrant.memberId}}));
  EXPECT_EQ(ProbeOf(clientUnit).told, (std::vector<std::pair<int, std::uint32_t>>{{5, hostGrant.memberId}}));

  // Handed to the client, the unit takes the client's to-host calls.
  EXPECT_FALSE(clientUnit->SendServerRpc(ProbeOf(clientUnit), kAsk, Bytes{1}));
  ASSERT_TRUE(hostUnit->ChangeOwnership(guestGrant.memberId));
  ASSERT_TRUE(h.StepUntilReal([&] { return clientUnit->IsOwner(); }));
  ASSERT_TRUE(clientUnit->SendServerRpc(ProbeOf(clientUnit), kAsk, Bytes{9}));
  ASSERT_TRUE(h.StepUntilReal([&] { return !ProbeOf(hostUnit).asked.empty(); }));
  EXPECT_EQ(ProbeOf(hostUnit).asked, (std::vector<std::pair<int, std::uint32_t>>{{9, guestGrant.memberId}}));

  // Despawned, it goes on both devices.
  const std::uint32_t unitId = hostUnit->NetworkObjectId();
  ASSERT_TRUE(hostUnit->Despawn());
  ASSERT_TRUE(h.StepUntilReal([&] { return client->Find(unitId) == nullptr; }));
  EXPECT_EQ(host->Find(unitId), nullptr);
}

TEST_F(NetworkGame, ASceneObjectStartsWithTheHostAndTakesCallsFromItsNewOwner) {
  // Makes an object without going through a manager, as a scene would. Each device gets its own,
  // and only registration ties the two together.
  auto sceneObject = [&](const char* name) {
    engine::GameObject* object = engine::World::Current()->CreateObject(name);
    object->AddComponent<NetworkObject>();
    object->AddComponent<Probe>();
    return object->GetComponent<NetworkObject>();
  };
  NetworkObject* onHost = sceneObject("WallOnHost");
  NetworkObject* onClient = sceneObject("WallOnClient");
  h.Step();
  // Both sides register under the same number, 1, and that is how the separately made objects come
  // to share one network id. The host registers before the client connects, and the client after.
  host->RegisterSceneObject(*onHost, 1);
  Connect();
  client->RegisterSceneObject(*onClient, 1);
  // No step lies between registration and these checks, so the owner and the id must be in place
  // as soon as RegisterSceneObject returns.
  EXPECT_EQ(onClient->OwnerClientId(), hostGrant.memberId);
  EXPECT_EQ(onClient->NetworkObjectId(), onHost->NetworkObjectId());

  EXPECT_FALSE(onClient->SendServerRpc(ProbeOf(onClient), kAsk, Bytes{1}));
  ASSERT_TRUE(onHost->ChangeOwnership(guestGrant.memberId));
  ASSERT_TRUE(h.StepUntilReal([&] { return onClient->IsOwner(); }));
  ASSERT_TRUE(onClient->SendServerRpc(ProbeOf(onClient), kAsk, Bytes{4}));
  ASSERT_TRUE(h.StepUntilReal([&] { return !ProbeOf(onHost).asked.empty(); }));
  EXPECT_EQ(ProbeOf(onHost).asked, (std::vector<std::pair<int, std::uint32_t>>{{4, guestGrant.memberId}}));
  // A to-host call runs on the host's copy alone; the copy that sent it records nothing.
  EXPECT_TRUE(ProbeOf(onClient).asked.empty());
}

// A guest that speaks to the relay itself, sending what a well-behaved game would not.
TEST_F(NetworkGame, ForgedCallsFromAClientChangeNothingOnTheHost) {
  Connect();
  NetworkObject* hostPlayer = host->PlayerObjectOf(hostGrant.memberId);
  Probe& probe = ProbeOf(hostPlayer);

  // The client's own check: it does not own the host's player object.
  engine::LogCapture::Clear();
  NetworkObject* mirror = client->PlayerObjectOf(hostGrant.memberId);
  EXPECT_FALSE(mirror->SendServerRpc(ProbeOf(mirror), kAsk, Bytes{1}));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, NetworkManager::kOwnerOnlyError));
  EXPECT_FALSE(mirror->SendClientRpc(ProbeOf(mirror), kTell, Bytes{1}));

  // The same calls forged on the wire, past the client's checks.
  platform::RelayTransport forger;
  // Set by the first datagram the forger receives. Together with the host's player object for it,
  // this shows that the host has accepted the forger as a client before anything forged is sent.
  bool joined = false;
  forger.events().connected = [] {};
  forger.events().memberJoined = [](std::uint32_t) {};
  forger.events().memberLeft = [](std::uint32_t) {};
  forger.events().datagram = [&](std::uint32_t, std::uint8_t, const Bytes&) { joined = true; };
  forger.events().disconnected = [] {};
  ASSERT_TRUE(forger.Connect(EndpointOf(forgerGrant, relay.port())));
  ASSERT_TRUE(h.StepUntilReal([&] {
    // The forger is a bare transport outside the world, so stepping the harness does not drive it
    // and it must be polled here.
    forger.Poll();
    return joined && host->PlayerObjectOf(forgerGrant.memberId) != nullptr;
  }));
  // An envelope names its component by position, so the Probe's index is found by comparing
  // addresses. The loop ends because the probe is known to be on this object.
  std::uint8_t probeIndex = 0;
  while (hostPlayer->gameObject().components()[probeIndex].get() != &probe) ++probeIndex;
  // The client's own refusal above logged the same owner-only error. Without this clear, the check
  // for it below would pass even if the host had logged nothing.
  engine::LogCapture::Clear();
  const std::uint32_t target = hostPlayer->NetworkObjectId();
  // In turn: a to-host call on an object the forger does not own, an all-bound call from a member
  // that is not the host, and three bytes that are too few for an envelope.
  for (const Bytes& forged : {platform::NetEnvelope{target, probeIndex, kAsk, {1}}.Encode(),
                              platform::NetEnvelope{target, probeIndex, kTell, {2}}.Encode(),
                              Bytes{1, 2, 3}}) {
    ASSERT_TRUE(forger.Send(hostGrant.memberId, 0, forged));
  }
  // The short datagram was sent last, so its log line is the sign that the two before it have been
  // handled. The empty lists below then mean refused, not still on the way.
  ASSERT_TRUE(h.StepUntilReal([&] {
    forger.Poll();
    return engine::LogCapture::Contains("too short");
  }));
  EXPECT_TRUE(probe.asked.empty());
  EXPECT_TRUE(probe.told.empty());
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, NetworkManager::kOwnerOnlyError));
  EXPECT_TRUE(engine::LogCapture::Contains("which is not the host"));

  // A device that leaves is reported, and its player object goes.
  client->Shutdown();
  ASSERT_TRUE(h.StepUntilReal([&] { return !hostHeardGone.empty(); }));
  // Exactly one entry: the guest is reported once, and the forger, which is still connected, is
  // not reported.
  EXPECT_EQ(hostHeardGone, std::vector<std::uint32_t>{guestGrant.memberId});
  EXPECT_EQ(host->PlayerObjectOf(guestGrant.memberId), nullptr);
}

}  // namespace
