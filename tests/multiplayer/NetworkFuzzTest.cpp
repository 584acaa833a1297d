// The networked-game framework fed random and mutated datagrams by relay members that speak to
// the relay themselves: a guest that joins a running game, and a host that is no game at all.
// Bounded and seeded, so every run sends the same datagrams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "platform/NetEnvelope.h"
#include "platform/NetWriter.h"
#include "platform/NetworkManager.h"
#include "server/relay/RelayAllocations.h"
#include "server/relay/RelayServer.h"
#include "support/Harness.h"

namespace {

using platform::NetEnvelope;
using platform::NetworkManager;
using platform::NetworkObject;
using platform::RpcDirection;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kAsk = 11;   // a to-host call of the probe
constexpr std::uint32_t kTell = 12;  // an all-bound call of the probe
constexpr std::uint32_t kSpawn = 1, kDespawn = 2, kOwnership = 3;  // the framework's control messages
constexpr std::uint32_t kSceneIds = 0x80000000u;                   // where scene objects' ids start

// One call a probe ran: the payload's size, its first byte (-1 when empty) and the sender.
struct Heard {
  std::size_t size;
  int first;
  std::uint32_t from;
  bool operator==(const Heard&) const = default;
};

// A networked component that keeps every call it ran, whatever the payload.
struct Probe : engine::Component {
  std::vector<Heard> asked, told;
  void Awake() override {
    auto keep = [](std::vector<Heard>& into) {
      return [&into](std::span<const std::uint8_t> p, std::uint32_t from) {
        into.push_back({p.size(), p.empty() ? -1 : p[0], from});
      };
    };
    auto* object = GetComponent<NetworkObject>();
    object->SetRpcHandler(*this, kAsk, RpcDirection::ToHost, keep(asked));
    object->SetRpcHandler(*this, kTell, RpcDirection::ToAll, keep(told));
  }
};

engine::ObjectTemplate Networked(const char* name) {
  return engine::ObjectTemplate(name, [](engine::GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<Probe>();
  });
}

// A unit as the battle spawns them: with a body in the physics world.
engine::ObjectTemplate NetworkedBody(const char* name) {
  return engine::ObjectTemplate(name, [](engine::GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<Probe>();
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::BoxCollider2D>();
  });
}

Probe& ProbeOf(NetworkObject* object) { return *object->GetComponent<Probe>(); }

std::uint8_t ProbeIndex(NetworkObject* object) {
  const auto& components = object->gameObject().components();
  std::uint8_t index = 0;
  while (components[index].get() != &ProbeOf(object)) ++index;
  return index;
}

platform::RelayEndpoint EndpointOf(const services::RelayGrant& grant, std::uint16_t port) {
  return {"127.0.0.1", port, platform::RelayDatagram::Hex(grant.allocationId), grant.memberId,
          platform::RelayDatagram::Hex(grant.key)};
}

Bytes SpawnControl(std::uint32_t id, std::uint32_t owner, const std::string& prefab, float x, float y) {
  platform::NetWriter writer;
  writer.WriteUInt32(id);
  writer.WriteUInt32(owner);
  writer.WritePacked(static_cast<std::int32_t>(prefab.size()));
  writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(prefab.data()), prefab.size()});
  writer.WriteFloat(x);
  writer.WriteFloat(y);
  return NetEnvelope{0, 0, kSpawn, writer.Take()}.Encode();
}

Bytes Control(std::uint32_t control, std::initializer_list<std::uint32_t> fields) {
  platform::NetWriter writer;
  for (std::uint32_t field : fields) writer.WriteUInt32(field);
  return NetEnvelope{0, 0, control, writer.Take()}.Encode();
}

// A relay member without a game: it sends what it is told and keeps what reaches it.
struct RawMember {
  platform::RelayTransport transport;
  bool connected = false;
  std::set<std::uint32_t> members;
  std::vector<std::pair<std::uint32_t, Bytes>> received;

  explicit RawMember(const platform::RelayEndpoint& endpoint) {
    auto& events = transport.events();
    events.connected = [this] { connected = true; };
    events.memberJoined = [this](std::uint32_t id) { members.insert(id); };
    events.memberLeft = [this](std::uint32_t id) { members.erase(id); };
    events.datagram = [this](std::uint32_t from, std::uint8_t, const Bytes& bytes) {
      received.emplace_back(from, bytes);
    };
    events.disconnected = [this] { connected = false; };
    EXPECT_TRUE(transport.Connect(endpoint));
  }
};

// Turns valid datagrams into the short, long and malformed ones a broken or hostile peer sends.
struct Mutator {
  std::mt19937 random{20261227u};
  std::vector<std::uint32_t> ids;  // object ids worth aiming at

  std::uint32_t Below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }

  Bytes Next(const std::vector<Bytes>& seeds) {
    Bytes bytes = seeds[Below(static_cast<std::uint32_t>(seeds.size()))];
    switch (Below(7)) {
      case 0: {  // random bytes, around the envelope's head in length
        bytes.resize(Below(40));
        for (auto& b : bytes) b = Byte();
        break;
      }
      case 1:  // cut short
        bytes.resize(Below(static_cast<std::uint32_t>(bytes.size()) + 1));
        break;
      case 2:  // a few bits flipped
        for (std::uint32_t n = 1 + Below(4); n > 0 && !bytes.empty(); --n) {
          bytes[Below(static_cast<std::uint32_t>(bytes.size()))] ^= static_cast<std::uint8_t>(1u << Below(8));
        }
        break;
      case 3:  // junk after the end
        for (std::uint32_t n = 1 + Below(8); n > 0; --n) bytes.push_back(Byte());
        break;
      case 4:  // another object, or one that does not exist
        if (bytes.size() >= 4) {
          const std::uint32_t pick[] = {ids[Below(static_cast<std::uint32_t>(ids.size()))], Below(8),
                                        kSceneIds + Below(4), 0xFFFFFFFFu, static_cast<std::uint32_t>(random())};
          const std::uint32_t id = pick[Below(5)];
          for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(id >> (8 * i));
        }
        break;
      case 5:  // another component, or another call
        if (bytes.size() >= NetEnvelope::kHeadBytes) {
          if (Below(2) == 0) {
            bytes[4] = static_cast<std::uint8_t>(Below(2) == 0 ? Below(4) : Byte());
          } else {
            bytes[5 + Below(4)] = Byte();
          }
        }
        break;
      default:  // a four-byte field of the payload set to an edge value: as an id, a length or a float
        if (bytes.size() >= NetEnvelope::kHeadBytes + 4) {
          const std::uint32_t edges[] = {0u,          1u,          0x7FFFFFFFu, 0x80000000u,
                                         0xFFFFFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u};
          const std::uint32_t edge = edges[Below(8)];
          const auto fields = static_cast<std::uint32_t>((bytes.size() - NetEnvelope::kHeadBytes) / 4);
          const std::size_t at = NetEnvelope::kHeadBytes + 4 * Below(fields);
          for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(edge >> (8 * i));
        }
        break;
    }
    return bytes;
  }
};

// Every networked object of `manager` in the world is the one it finds under its id, and back.
void ExpectListsIntact(const NetworkManager& manager, const std::vector<std::uint32_t>& ids) {
  for (NetworkObject* object : engine::World::Current()->FindObjectsOfType<NetworkObject>()) {
    if (object->manager() == &manager) {
      EXPECT_EQ(manager.Find(object->NetworkObjectId()), object) << "object " << object->NetworkObjectId();
    }
  }
  for (std::uint32_t id : ids) {
    if (NetworkObject* object = manager.Find(id)) {
      EXPECT_TRUE(object->IsAlive()) << "object " << id;
      EXPECT_EQ(object->NetworkObjectId(), id);
      EXPECT_EQ(object->manager(), &manager);
    }
  }
}

struct NetworkFuzz : ::testing::Test {
  static constexpr int kDatagrams = 3000;  // per fuzzed device
  static constexpr int kPerFrame = 40;     // datagrams sent between frames
  static constexpr std::uint32_t kLastObject = 0x7FFFFFF0u, kLastCall = 0xC0FFEEu;  // ends a run

  services::RelayAllocations allocations;
  services::RelayServer relay{allocations, "127.0.0.1", 0};
  wgtest::Harness h;
  engine::ObjectTemplate unit = NetworkedBody("Unit");
  Mutator mutator;

  NetworkManager* Manager(engine::World& w, const char* name) {
    auto* manager = w.CreateObject(name)->AddComponent<NetworkManager>();
    manager->playerPrefab = Networked("Player");
    manager->AddNetworkPrefab(unit);
    manager->OnClientDisconnectCallback = [](std::uint32_t) {};
    return manager;
  }

  void SetUp() override { engine::LogCapture::SetConsoleEcho(false); }
  void TearDown() override { engine::LogCapture::SetConsoleEcho(true); }

  // Sends `count` mutations of `seeds` from `raw` to `to`, with frames between them, and runs
  // frames until all of them have arrived: a last call, for an object nobody has, has been
  // dropped by each of the `managers` (datagrams from one member arrive in order).
  void Fuzz(RawMember& raw, const std::vector<Bytes>& seeds, std::initializer_list<std::uint32_t> to, int count,
            std::size_t managers) {
    const std::vector<std::uint32_t> targets(to);
    engine::LogCapture::Clear();
    for (int sent = 0; sent < count; ++sent) {
      const Bytes bytes = mutator.Next(seeds);
      ASSERT_TRUE(raw.transport.Send(targets[mutator.Below(static_cast<std::uint32_t>(targets.size()))], 0, bytes));
      if (sent % kPerFrame == kPerFrame - 1) {
        raw.transport.Poll();
        h.Step();
      }
    }
    ASSERT_TRUE(raw.transport.Send(0, 0, NetEnvelope{kLastObject, 0, kLastCall, {}}.Encode()));
    const std::string last = "dropped call " + std::to_string(kLastCall);
    ASSERT_TRUE(h.StepUntilReal([&] {
      raw.transport.Poll();
      const auto lines = engine::LogCapture::Lines();
      return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
               return line.message.find(last) != std::string::npos;
             })) == managers;
    }));
  }
};

// A third device joins the running game and sends garbage to both devices and to everyone.
TEST_F(NetworkFuzz, AGuestJoiningARunningGameCannotBreakItWithGarbage) {
  services::RelayGrant hostGrant = *allocations.Create("host", 3).grant;
  services::RelayGrant guestGrant = *allocations.Join("guest", hostGrant.joinCode).grant;
  services::RelayGrant forgerGrant = *allocations.Join("forger", hostGrant.joinCode).grant;
  NetworkManager* host = nullptr;
  NetworkManager* client = nullptr;
  std::vector<NetworkObject*> walls;  // one scene object, on each device
  h.LoadScene([&](engine::World& w) {
    host = Manager(w, "HostNetwork");
    client = Manager(w, "ClientNetwork");
    for (NetworkManager* manager : {host, client}) {
      engine::GameObject* wall = w.CreateObject("Wall");
      walls.push_back(wall->AddComponent<NetworkObject>());
      wall->AddComponent<Probe>();
      manager->RegisterSceneObject(*walls.back(), 1);
    }
  });
  ASSERT_TRUE(host->StartHost(EndpointOf(hostGrant, relay.port())));
  ASSERT_TRUE(client->StartClient(EndpointOf(guestGrant, relay.port()), hostGrant.memberId));
  ASSERT_TRUE(h.StepUntilReal([&] {
    return client->PlayerObjectOf(guestGrant.memberId) && client->PlayerObjectOf(hostGrant.memberId);
  }));
  NetworkObject* hostUnit = host->Spawn(unit, {1, 2, 0}, guestGrant.memberId);
  ASSERT_TRUE(walls[0]->ChangeOwnership(guestGrant.memberId));
  ASSERT_TRUE(h.StepUntilReal([&] {
    return client->Find(hostUnit->NetworkObjectId()) != nullptr && walls[1]->IsOwner();
  }));

  // The mid-game join: the newcomer is told the game so far (three spawns and the wall's
  // hand-over) and gets a player object.
  RawMember forger(EndpointOf(forgerGrant, relay.port()));
  ASSERT_TRUE(h.StepUntilReal([&] {
    forger.transport.Poll();
    return host->PlayerObjectOf(forgerGrant.memberId) && client->PlayerObjectOf(forgerGrant.memberId) &&
           forger.received.size() >= 5;
  }));
  const std::uint32_t hostPlayer = host->PlayerObjectOf(hostGrant.memberId)->NetworkObjectId();
  const std::uint32_t guestPlayer = host->PlayerObjectOf(guestGrant.memberId)->NetworkObjectId();
  const std::uint32_t forgerPlayer = host->PlayerObjectOf(forgerGrant.memberId)->NetworkObjectId();
  const std::uint32_t unitId = hostUnit->NetworkObjectId();
  const std::uint8_t probe = ProbeIndex(hostUnit);
  mutator.ids = {hostPlayer, guestPlayer, forgerPlayer, unitId, kSceneIds + 1};

  const Bytes handOver = Control(kOwnership, {kSceneIds + 1, guestGrant.memberId});
  EXPECT_NE(std::find(forger.received.begin(), forger.received.end(), std::make_pair(hostGrant.memberId, handOver)),
            forger.received.end());

  std::vector<Bytes> seeds;
  for (const auto& [from, bytes] : forger.received) seeds.push_back(bytes);  // the host's own control messages
  for (std::uint32_t id : mutator.ids) {
    for (std::uint32_t call : {kAsk, kTell}) seeds.push_back(NetEnvelope{id, probe, call, {3, 4}}.Encode());
  }
  seeds.push_back(SpawnControl(unitId + 10, forgerGrant.memberId, "Unit", 5, 6));
  seeds.push_back(Control(kDespawn, {unitId}));
  seeds.push_back(Control(kOwnership, {unitId, forgerGrant.memberId}));
  Fuzz(forger, seeds, {hostGrant.memberId, guestGrant.memberId, 0}, kDatagrams, 2);

  // Nothing the newcomer sent ran a call it may not make.
  for (NetworkManager* manager : {host, client}) {
    for (std::uint32_t id : mutator.ids) {
      NetworkObject* object = manager->Find(id);
      ASSERT_NE(object, nullptr) << "object " << id;
      for (const Heard& heard : ProbeOf(object).told) EXPECT_EQ(heard.from, hostGrant.memberId);
      if (id != forgerPlayer) {
        for (const Heard& heard : ProbeOf(object).asked) EXPECT_NE(heard.from, forgerGrant.memberId);
      }
    }
    ExpectListsIntact(*manager, mutator.ids);
  }
  EXPECT_FALSE(ProbeOf(host->Find(forgerPlayer)).asked.empty()) << "the fuzz never reached a call body";
  const std::vector<std::uint32_t> everyone = {hostGrant.memberId, guestGrant.memberId, forgerGrant.memberId};
  EXPECT_EQ(host->ConnectedClientsIds(), everyone);
  EXPECT_EQ(client->ConnectedClientsIds(), everyone);
  EXPECT_EQ(host->Find(unitId)->OwnerClientId(), guestGrant.memberId);
  EXPECT_EQ(client->Find(unitId)->OwnerClientId(), guestGrant.memberId);
  EXPECT_EQ(client->Find(unitId + 10), nullptr);
  for (NetworkObject* wall : walls) EXPECT_EQ(wall->OwnerClientId(), guestGrant.memberId);

  // Both devices still play: the owner's call reaches the host, the host's call every device.
  NetworkObject* clientUnit = client->Find(unitId);
  ProbeOf(hostUnit).asked.clear();
  ProbeOf(clientUnit).told.clear();
  ASSERT_TRUE(clientUnit->SendServerRpc(ProbeOf(clientUnit), kAsk, Bytes{7}));
  ASSERT_TRUE(hostUnit->SendClientRpc(ProbeOf(hostUnit), kTell, Bytes{8}));
  ASSERT_TRUE(h.StepUntilReal([&] { return !ProbeOf(hostUnit).asked.empty() && !ProbeOf(clientUnit).told.empty(); }));
  EXPECT_EQ(ProbeOf(hostUnit).asked, (std::vector<Heard>{{1, 7, guestGrant.memberId}}));
  EXPECT_EQ(ProbeOf(clientUnit).told, (std::vector<Heard>{{1, 8, hostGrant.memberId}}));
  NetworkObject* later = host->Spawn(unit, {0, 0, 0}, hostGrant.memberId);
  ASSERT_TRUE(h.StepUntilReal([&] { return client->Find(later->NetworkObjectId()) != nullptr; }));

  // The newcomer leaves as it came: its player object goes on both devices.
  forger.transport.Disconnect();
  ASSERT_TRUE(h.StepUntilReal([&] {
    return client->Find(forgerPlayer) == nullptr && host->Find(forgerPlayer) == nullptr;
  }));
  const std::vector<std::uint32_t> both = {hostGrant.memberId, guestGrant.memberId};
  EXPECT_EQ(host->ConnectedClientsIds(), both);
  EXPECT_EQ(client->ConnectedClientsIds(), both);
  ExpectListsIntact(*host, mutator.ids);
  ExpectListsIntact(*client, mutator.ids);
}

// A client whose host is a relay member without a game, so that the test writes what the host sends.
struct RawHostGame : NetworkFuzz {
  services::RelayGrant hostGrant = *allocations.Create("host", 2).grant;
  services::RelayGrant guestGrant = *allocations.Join("guest", hostGrant.joinCode).grant;
  const std::uint32_t me = guestGrant.memberId, them = hostGrant.memberId;
  NetworkManager* client = nullptr;
  NetworkObject* scenery = nullptr;  // a scene object, registered before the game
  std::unique_ptr<RawMember> rawHost;

  void SetUp() override {
    NetworkFuzz::SetUp();
    h.LoadScene([&](engine::World& w) {
      client = Manager(w, "ClientNetwork");
      engine::GameObject* wall = w.CreateObject("Wall");
      scenery = wall->AddComponent<NetworkObject>();
      wall->AddComponent<Probe>();
    });
    client->RegisterSceneObject(*scenery, 1);
    rawHost = std::make_unique<RawMember>(EndpointOf(hostGrant, relay.port()));
    ASSERT_TRUE(h.StepUntilReal([&] {
      rawHost->transport.Poll();
      return rawHost->connected;
    }));
    ASSERT_TRUE(client->StartClient(EndpointOf(guestGrant, relay.port()), hostGrant.memberId));
    ASSERT_TRUE(h.StepUntilReal([&] {
      rawHost->transport.Poll();
      return client->IsListening() && rawHost->members.contains(guestGrant.memberId);
    }));
  }

  // Sends `bytes` as the host and runs frames until `condition` holds.
  bool HostSends(const std::vector<Bytes>& datagrams, const std::function<bool()>& condition) {
    for (const Bytes& bytes : datagrams) {
      if (!rawHost->transport.Send(me, 0, bytes)) return false;
    }
    return h.StepUntilReal([&] {
      rawHost->transport.Poll();
      return condition();
    });
  }
};

// The client's handling of what its host sends, control messages above all: spawns, despawns and
// hand-overs, valid, cut short, flipped and misaddressed.
TEST_F(RawHostGame, AClientSurvivesGarbageFromItsHost) {
  RawMember& host = *rawHost;
  const std::uint8_t probe = ProbeIndex(scenery);
  mutator.ids = {1, 2, 3, 4, kSceneIds + 1};

  // Garbage before the host has spawned anything: calls for objects not there yet.
  std::vector<Bytes> seeds;
  for (std::uint32_t id : mutator.ids) {
    for (std::uint32_t call : {kAsk, kTell}) seeds.push_back(NetEnvelope{id, probe, call, {3}}.Encode());
  }
  Fuzz(host, seeds, {me}, kDatagrams / 10, 1);

  // The game as a host starts it, then garbage made from its control messages.
  const std::vector<Bytes> start = {SpawnControl(1, them, "Player", 0, 0), SpawnControl(2, me, "Player", 0, 0),
                                    SpawnControl(3, them, "Unit", 1, 2), SpawnControl(4, me, "Unit", 3, 4),
                                    Control(kOwnership, {kSceneIds + 1, me})};
  ASSERT_TRUE(HostSends(start, [&] { return client->Find(4) != nullptr && scenery->IsOwner(); }));
  seeds.insert(seeds.end(), start.begin(), start.end());
  seeds.push_back(SpawnControl(9, me, "Unit", 1, 1));
  seeds.push_back(Control(kDespawn, {3}));
  seeds.push_back(Control(kOwnership, {4, them}));
  seeds.push_back(SpawnControl(kSceneIds + 2, them, "Unit", 0, 0));  // a spawn under a scene object's id
  seeds.push_back(Control(kSpawn, {}));
  Fuzz(host, seeds, {me, 0}, kDatagrams, 1);

  // A scene object the scene registers while the game runs takes its id, whatever came before.
  engine::GameObject* gate = engine::World::Current()->CreateObject("Gate");
  NetworkObject* gateObject = gate->AddComponent<NetworkObject>();
  client->RegisterSceneObject(*gateObject, 2);
  std::vector<std::uint32_t> ids = mutator.ids;
  for (std::uint32_t id = 0; id < 64; ++id) ids.push_back(id);
  for (std::uint32_t id = kSceneIds; id < kSceneIds + 64; ++id) ids.push_back(id);
  ExpectListsIntact(*client, ids);
  EXPECT_EQ(client->Find(kSceneIds + 1), scenery);
  EXPECT_EQ(client->Find(kSceneIds + 2), gateObject);

  // Whatever the garbage did to the game, a host's valid messages still work.
  host.received.clear();
  ASSERT_TRUE(HostSends({SpawnControl(1000, me, "Unit", 0, 0), NetEnvelope{1000, probe, kTell, {6}}.Encode()},
                        [&] { return client->Find(1000) != nullptr && !ProbeOf(client->Find(1000)).told.empty(); }));
  NetworkObject* fresh = client->Find(1000);
  EXPECT_EQ(ProbeOf(fresh).told, (std::vector<Heard>{{1, 6, them}}));
  ASSERT_TRUE(fresh->IsOwner());
  ASSERT_TRUE(fresh->SendServerRpc(ProbeOf(fresh), kAsk, Bytes{5}));
  ASSERT_TRUE(h.StepUntilReal([&] {
    host.transport.Poll();
    return !host.received.empty();
  }));
  EXPECT_EQ(host.received.back(), std::make_pair(me, NetEnvelope{1000, probe, kAsk, {5}}.Encode()));
  ExpectListsIntact(*client, {1000});
}

// Spawned objects take ids below the scene objects' range: a spawn above it would stand in for a
// scene object that the scene registers later, and the two would share one id.
TEST_F(RawHostGame, ASpawnUnderASceneObjectsIdIsDropped) {
  engine::LogCapture::Clear();
  ASSERT_TRUE(HostSends({SpawnControl(kSceneIds + 2, them, "Unit", 0, 0), SpawnControl(5, them, "Unit", 0, 0)},
                        [&] { return client->Find(5) != nullptr; }));
  EXPECT_EQ(client->Find(kSceneIds + 2), nullptr);
  EXPECT_TRUE(engine::LogCapture::Contains("dropped a malformed control message 1"));

  engine::GameObject* gate = engine::World::Current()->CreateObject("Gate");
  NetworkObject* gateObject = gate->AddComponent<NetworkObject>();
  gate->AddComponent<Probe>();
  client->RegisterSceneObject(*gateObject, 2);
  ASSERT_TRUE(HostSends({NetEnvelope{kSceneIds + 2, ProbeIndex(gateObject), kTell, {4}}.Encode()},
                        [&] { return !ProbeOf(gateObject).told.empty(); }));
  EXPECT_EQ(ProbeOf(gateObject).told, (std::vector<Heard>{{1, 4, them}}));
  ExpectListsIntact(*client, {5, kSceneIds + 1, kSceneIds + 2});
}

// A spawn must put its object somewhere: at a position that is not a number, or infinitely far,
// the object's body could not enter the physics world.
TEST_F(RawHostGame, ASpawnAtANonFinitePositionIsDropped) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> positions[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}};
  std::vector<Bytes> spawns;
  std::uint32_t id = 10;
  for (const auto& [x, y] : positions) spawns.push_back(SpawnControl(id++, them, "Unit", x, y));
  spawns.push_back(SpawnControl(id, them, "Unit", -1e30f, 1e30f));  // far, but somewhere
  engine::LogCapture::Clear();
  ASSERT_TRUE(HostSends(spawns, [&] { return client->Find(id) != nullptr; }));
  h.Step();  // a physics step with the far body in it
  for (std::uint32_t dropped = 10; dropped < id; ++dropped) EXPECT_EQ(client->Find(dropped), nullptr) << dropped;
  EXPECT_TRUE(engine::LogCapture::Contains("dropped a malformed control message 1"));
}

}  // namespace
