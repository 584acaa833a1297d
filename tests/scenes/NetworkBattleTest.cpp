// The networked battle of scene 3 on the host, against a joining device made of a bare network
// manager in the same world, over a relay on loopback. The joining device's objects hear every
// call of the battle on every component, so the test sees what reaches it and sends what a
// joining game would send.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "battle/ArcherManager.h"
#include "battle/CharacterSpwnBtn.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/MPManager.h"
#include "battle/SpawnManager.h"
#include "battle/WallManager.h"
#include "battle/PixelCharacter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/UI.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/HealthBar.h"
#include "engine/render/SpriteRenderer.h"
#include "multiplayer/BattleMessages.h"
#include "multiplayer/ClientView.h"
#include "multiplayer/MulPlayer.h"
#include "platform/NetEnvelope.h"
#include "platform/NetworkManager.h"
#include "platform/RelayTransport.h"
#include "scenes/Countdown321.h"
#include "scenes/StartSceneFixture.h"
#include "server/relay/RelayAllocations.h"
#include "server/relay/RelayServer.h"

namespace {

using platform::NetworkManager;
using platform::NetworkObject;
using platform::RpcDirection;
using Bytes = std::vector<std::uint8_t>;
using Kind = FighterKind;

// Calls are addressed by component index, so the joining device needs a listener at whatever index
// the host's component has. A component past index 39 would have no ear.
constexpr int kEars = 40;  // more than any networked object of the battle has components

// One call that reached the joining device.
struct Heard {
  // The object is the network id shared by both devices, the component is its index on that
  // object, and the payload is still encoded until HeardOn decodes it.
  std::uint32_t object;
  int component;
  std::uint32_t id;
  Bytes payload;
};

// The pointer only carries the variant's type for deduction and is not read, so a null one will
// do. The pack expands to one id and direction for each message type, so a message added to the
// variant is heard without a change here.
template <class... Calls>
std::vector<std::pair<std::uint32_t, RpcDirection>> RoutesOf(std::variant<Calls...>*) {
  return {{Calls::kId, Calls::kDirection}...};
}

// Takes every call of the battle for the component index it stands at.
struct Ear : engine::Component {
  // Static because the templates create ears without knowing the fixture. Null means calls are
  // dropped; TearDown sets it because the fixture's vector is destroyed before the world that
  // holds the ears.
  static inline std::vector<Heard>* heard = nullptr;
  // Relies on the whole template being built before Awake runs: the network object is added after
  // the ears, yet is looked up here. The ear then counts its own place and registers one handler
  // for each route at that place.
  void Awake() override {
    auto* object = GetComponent<NetworkObject>();
    const auto& all = gameObject().components();
    int index = 0;
    while (all[static_cast<std::size_t>(index)].get() != this) ++index;
    for (const auto& route : RoutesOf(static_cast<BattleMessage*>(nullptr))) {
      const std::uint32_t id = route.first;
      // The payload is a view into the received data, so its bytes are copied into the record. The
      // index and id are captured by value because the handler runs long after this loop.
      object->SetRpcHandler(*this, id, route.second, [object, index, id](std::span<const std::uint8_t> p, std::uint32_t) {
        if (heard) heard->push_back({object->NetworkObjectId(), index, id, {p.begin(), p.end()}});
      });
    }
  }
};

// An ear at every index a battle component may stand at (the networked object's own last).
void AddEars(engine::GameObject& root) {
  // The ears must come first to take indices 0 to 39; a network object added before them would
  // shift each ear by one.
  for (int i = 0; i < kEars; ++i) root.AddComponent<Ear>();
  root.AddComponent<NetworkObject>();
}

engine::ObjectTemplate Listening(const char* name) { return engine::ObjectTemplate(name, AddEars); }

platform::RelayEndpoint EndpointOf(const services::RelayGrant& grant, std::uint16_t port) {
  return {"127.0.0.1", port, platform::RelayDatagram::Hex(grant.allocationId), grant.memberId,
          platform::RelayDatagram::Hex(grant.key)};
}

// Gives the same numbering that Ear counts for itself, which is what lets a host component be
// matched with an ear. Callers cast the result to an unsigned type, so the component must really
// be attached; -1 would become a huge index.
int IndexOf(const engine::Component& c) {
  const auto& all = c.gameObject().components();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &c) return static_cast<int>(i);
  return -1;
}

// Runs both devices in one world: the scene's own manager is the host, and a second manager with
// listening templates is the joining device. Messages still cross real sockets, so tests wait in
// real time for what must arrive and use game time for countdowns and delays.
class NetworkBattleTest : public wgtest::StartSceneTest {
 protected:
  // The order of these members matters: the relay is built on the allocations, and the guest's
  // grant needs the join code from the host's. Port 0 lets the system pick a free port, which is
  // read back through relay.port().
  services::RelayAllocations allocations;
  services::RelayServer relay{allocations, "127.0.0.1", 0};
  services::RelayGrant hostGrant = *allocations.Create("host", 2).grant;
  services::RelayGrant guestGrant = *allocations.Join("guest", hostGrant.joinCode).grant;
  std::vector<Heard> heard;
  NetworkManager* host = nullptr;
  NetworkManager* client = nullptr;
  // The joining device's copies of the walls and archer rows, by their scene ids.
  NetworkObject* clientSide[5] = {};
  std::vector<bool> ended;  // BattleEnd on the host: won or lost

  // The start scene comes first to set up the saved game, then the multiplayer scene replaces it.
  // Templates and scene copies are registered before the client starts, so that objects announced
  // on joining already have something to be made from.
  void SetUp() override {
    engine::LogCapture::SetConsoleEcho(false);
    Ear::heard = &heard;
    StartAtWave(1);
    engine::LogCapture::Clear();
    h->world().scenes().LoadSceneNow(scenes::kMultiplayer);
    h->Step(2);
    engine::World& w = h->world();
    host = w.FindObject("NetworkManager")->GetComponent<NetworkManager>();
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager::instance->BattleEnd.Subscribe([this](engine::Object*, bool won) { ended.push_back(won); });

    client = w.CreateObject("JoiningDevice")->AddComponent<NetworkManager>();
    client->playerPrefab = Listening("NetworkPlayer");
    client->AddNetworkPrefab(Listening("MulFighter"));
    client->AddNetworkPrefab(Listening("MulEnemyFighter"));
    client->OnClientDisconnectCallback = [](std::uint32_t) {};
    for (std::uint32_t id = 1; id <= 4; ++id) {
      engine::GameObject* copy = Listening("SceneCopy").Instantiate({});
      clientSide[id] = copy->GetComponent<NetworkObject>();
      client->RegisterSceneObject(*clientSide[id], id);
    }
    // The host starts first because the client connects to its member id. The last wait needs the
    // guest's player object on both managers, since the tests send from one and aim at the other.
    ASSERT_TRUE(host->StartHost(EndpointOf(hostGrant, relay.port())));
    ASSERT_TRUE(client->StartClient(EndpointOf(guestGrant, relay.port()), hostGrant.memberId));
    ASSERT_TRUE(h->StepUntilReal([&] { return host->PlayerObjectOf(guestGrant.memberId) && OwnPlayer(); }));
  }
  void TearDown() override {
    Ear::heard = nullptr;
    engine::LogCapture::SetConsoleEcho(true);
  }

  // Dereferences the result at once, so the name must exist in the scene; a renamed object crashes
  // the test instead of failing it.
  engine::GameObject& Find(const char* name) { return *h->world().FindObject(name); }
  WallManager& HostWall() { return *Find("PlayerWall").GetComponent<WallManager>(); }
  WallManager& OtherWall() { return *Find("OtherWall").GetComponent<WallManager>(); }
  ArcherManager& OtherArchers() { return *Find("OtherWallArchers").GetComponent<ArcherManager>(); }
  NetworkObject* OwnPlayer() { return client->PlayerObjectOf(guestGrant.memberId); }
  // The joining device's copy of `object` on the host.
  NetworkObject* CopyOf(const engine::Component& onHost) {
    return client->Find(onHost.GetComponent<NetworkObject>()->NetworkObjectId());
  }

  // The joining device sends `Call` with `values` on its copy `copy` to the component at the index
  // of `onHost` on the host.
  template <class Call, class... Values>
  bool ClientSends(NetworkObject& copy, const engine::Component& onHost, const Values&... values) {
    const auto& ear = *copy.gameObject().components()[static_cast<std::size_t>(IndexOf(onHost))];
    return copy.SendServerRpc(ear, Call::kId, Call::Payload(values...));
  }

  // The values of every `Call` that reached the joining device for the host's `onHost`.
  template <class Call>
  std::vector<typename Call::Values> HeardOn(const engine::Component& onHost) {
    std::vector<typename Call::Values> values;
    const std::uint32_t object = onHost.GetComponent<NetworkObject>()->NetworkObjectId();
    for (const Heard& h : heard)
      if (h.object == object && h.component == IndexOf(onHost) && h.id == Call::kId)
        values.push_back(Call::Decode(h.payload)->values);
    return values;
  }

  bool StepUntilHeard(const std::function<bool()>& condition) { return h->StepUntilReal(condition); }

  // The joining device asks for the battle; both devices count down, then the host's battle runs.
  void StartBattle() {
    NetworkObject& own = *OwnPlayer();
    ASSERT_TRUE(ClientSends<NetworkPlayerRpc::BattleStartServerRpc>(
        own, *host->PlayerObjectOf(guestGrant.memberId)->GetComponent<NetworkPlayerBase>()));
    // Ownership of the other wall and its archers is the sign that the host has handled the
    // request. It arrives over the relay, hence the real-time wait.
    ASSERT_TRUE(h->StepUntilReal([&] { return clientSide[3]->IsOwner() && clientSide[4]->IsOwner(); }));
    // Three numbers of one second each take 3.0 seconds; the extra 0.2 carries the battle safely
    // past the last one.
    h->StepSeconds(3.2);
    ASSERT_TRUE(GameManager::instance->GetIsStart());
  }

  // Takes the last unit in the side's list, so call it right after a spawn; null when the side is
  // empty.
  CustomizeCraracter* Deployed(bool enemySide) {
    const auto& side = enemySide ? SpawnManager::Instance->enemies : SpawnManager::Instance->characters;
    return side.empty() ? nullptr : side.back().get();
  }
};

TEST_F(NetworkBattleTest, TheJoiningPlayersStartCountsDownOnBothDevicesAndHandsItsSideOver) {
  auto* countdown = h->world().FindObjectOfType<scenes::Countdown321>();
  ASSERT_NE(countdown, nullptr);
  NetworkPlayerBase* askedOn = host->PlayerObjectOf(guestGrant.memberId)->GetComponent<NetworkPlayerBase>();
  ASSERT_TRUE(ClientSends<NetworkPlayerRpc::BattleStartServerRpc>(*OwnPlayer(), *askedOn));
  // The answer is looked for on the host's object of the guest's player, the same object the
  // request was sent to, so the request and the reply share one network id.
  ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<NetworkPlayerRpc::BattleStartClientRpc>(*askedOn).empty(); }));
  EXPECT_TRUE(countdown->IsRunning()) << "the host counts down too";
  EXPECT_FALSE(Find(scenes::Countdown321::kConnectionScreen).activeSelf()) << "the battlefield takes the screen";
  EXPECT_FALSE(GameManager::instance->GetIsStart()) << "the countdown comes first";
  ASSERT_TRUE(h->StepUntilReal([&] { return clientSide[3]->IsOwner() && clientSide[4]->IsOwner(); }));
  EXPECT_FALSE(clientSide[1]->IsOwner()) << "the host keeps its own wall";
  EXPECT_FALSE(clientSide[2]->IsOwner());

  std::vector<std::string> shown;
  // Samples first and steps afterwards, so the texts are read at about 0, 1 and 2 seconds and the
  // loop ends near 3. The further 0.2 seconds then brings the start.
  for (int second = 0; second < 3; ++second, h->StepSeconds(1.0))
    if (countdown->panel->activeInHierarchy()) shown.push_back(countdown->number->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  h->StepSeconds(0.2);
  EXPECT_TRUE(GameManager::instance->GetIsStart());
  EXPECT_FALSE(countdown->panel->activeInHierarchy());
  // The host's battle start sends its own levels on its own side.
  const int wall = SaveSerial::Instance->GetWallLevel();
  ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<WallManagerRpc::initClientRpc>(HostWall()).empty(); }));
  EXPECT_EQ(HeardOn<WallManagerRpc::initClientRpc>(HostWall()), (std::vector<std::tuple<int>>{{wall}}));
  EXPECT_EQ(HostWall().level, wall);
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "links()")) << "every link of the battle is set";
}

TEST_F(NetworkBattleTest, EachDevicesDeploysAreMadeOnTheHostOnItsOwnSideAndReachTheJoiningDevice) {
  StartBattle();
  // The joining player's request makes a unit of the enemy side, even when it asks for the other.
  for (bool asked : {true, false}) {
    const std::size_t before = SpawnManager::Instance->enemies.size();
    ASSERT_TRUE(ClientSends<NetworkPlayerRpc::SpawnServerRpc>(
        *OwnPlayer(), *host->PlayerObjectOf(guestGrant.memberId)->GetComponent<NetworkPlayerBase>(), Kind::Spear,
        asked, 3));
    ASSERT_TRUE(h->StepUntilReal([&] { return SpawnManager::Instance->enemies.size() == before + 1; }));
    CustomizeCraracter* unit = Deployed(true);
    ASSERT_NE(unit, nullptr);
    auto* mul = unit->GetComponent<MulPlayer>();
    // The unit is new in each round and so has its own network id; the list therefore holds just
    // this spawn, not the one of the round before.
    ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<MulPlayerRpc::SpawnClientRpc>(*mul).empty(); }));
    EXPECT_EQ(HeardOn<MulPlayerRpc::SpawnClientRpc>(*mul),
              (std::vector<std::tuple<int, bool, int>>{{static_cast<int>(Kind::Spear), true, 3}}));
    EXPECT_NE(CopyOf(*unit), nullptr) << "the fighter exists on the joining device";
  }
  EXPECT_TRUE(SpawnManager::Instance->characters.empty());

  // A hero the joining player owns stands on its side too.
  ASSERT_TRUE(ClientSends<NetworkPlayerRpc::SpawnHeroServerRpc>(
      *OwnPlayer(), *host->PlayerObjectOf(guestGrant.memberId)->GetComponent<NetworkPlayerBase>(), HeroKind::BlueGhost,
      2, true));
  // Two spears from the loop and this hero make 3.
  ASSERT_TRUE(h->StepUntilReal([&] { return SpawnManager::Instance->enemies.size() == 3; }));
  auto* hero = Deployed(true)->GetComponent<MulPlayer>();
  ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<MulPlayerRpc::SpawnHeroClientRpc>(*hero).empty(); }));
  EXPECT_EQ(HeardOn<MulPlayerRpc::SpawnHeroClientRpc>(*hero),
            (std::vector<std::tuple<HeroKind, int, bool>>{{HeroKind::BlueGhost, 2, true}}));

  // The host's own deploy button makes a unit of the player side on both devices.
  MPManager::instance->currentMP = 500;
  h->Step();
  TapCaption("Sword");
  ASSERT_TRUE(h->StepUntilReal([&] { return !SpawnManager::Instance->characters.empty(); }));
  auto* mine = Deployed(false)->GetComponent<MulPlayer>();
  ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<MulPlayerRpc::SpawnClientRpc>(*mine).empty(); }));
  const int level = SaveSerial::Instance->GetCharacterLevel(Kind::Sword);
  EXPECT_EQ(HeardOn<MulPlayerRpc::SpawnClientRpc>(*mine),
            (std::vector<std::tuple<int, bool, int>>{{static_cast<int>(Kind::Sword), false, level}}));
}

// Both devices make each side's fighters from the same templates, so the colour a side wears
// is the same on both screens: one colour for each side, whatever the kind, the giant too.
TEST_F(NetworkBattleTest, EachSideWearsItsOwnColourWhateverItsKind) {
  StartBattle();
  // Spawns straight through the SpawnManager, without a request, and reads the cloth colour of the
  // new unit. The giant has a body of its own, so its cloth is found by path rather than through
  // the rig.
  auto cloth = [this](Kind kind, bool enemySide) {
    SpawnManager::Instance->Spawn(kind, enemySide, 1);
    CustomizeCraracter* unit = Deployed(enemySide);
    const Pelmar::FigureRig::PixelCharacter& rig = *unit->GetPixelCharacter();
    if (kind != Kind::Gaint) return rig.cloth->color;
    return unit->gameObject().Find("GiantBody/cloth")->GetComponent<engine::SpriteRenderer>()->color;
  };
  // The two swords set the reference colours; the other kinds are compared with them, so the test
  // does not depend on exact colour values beyond which of red and blue is stronger.
  const engine::Color host = cloth(Kind::Sword, false), other = cloth(Kind::Sword, true);
  EXPECT_NE(host, other);
  EXPECT_GT(host.b, host.r) << "the host's side wears blue";
  EXPECT_GT(other.r, other.b) << "the joining player's side wears red";
  for (Kind kind : {Kind::Archer, Kind::Spear, Kind::Witch, Kind::Gaint}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(cloth(kind, false), host);
    EXPECT_EQ(cloth(kind, true), other);
  }
}

// Each wall's health bar shows whole on the screen of the player at its end, under no button.
TEST_F(NetworkBattleTest, EachWallsHealthBarShowsWholeFromItsOwnEnd) {
  StartBattle();
  h->StepSeconds(2.0);  // the battle's controls slide in
  engine::Camera& camera = *engine::Camera::main();
  for (const auto& [wall, cameraX] : {std::pair{"PlayerWall", 0.0f}, {"OtherWall", multiplayer::kClientCameraX}}) {
    SCOPED_TRACE(wall);
    // Both ends are viewed with the one camera of this world, moved to where each player's camera
    // starts.
    camera.transform().SetPosition({cameraX, 0, 0});
    const auto& bar = *Find(wall).GetComponent<engine::HealthBar>();
    // Screen y grows downwards, so the bar's lower left corner has the larger y and the upper
    // right corner the smaller one. That is why the top edge is tested with upRight.y against 0.
    const engine::Vec2 lowLeft = camera.WorldToScreen({bar.centre().x - bar.size.x / 2, bar.centre().y - bar.size.y / 2, 0});
    const engine::Vec2 upRight = camera.WorldToScreen({bar.centre().x + bar.size.x / 2, bar.centre().y + bar.size.y / 2, 0});
    EXPECT_GE(lowLeft.x, 0.0f);
    EXPECT_LE(upRight.x, engine::Camera::kCanvasWidth);
    EXPECT_GE(upRight.y, 0.0f);
    for (engine::ui::Button* button : h->world().FindObjectsOfType<engine::ui::Button>()) {
      if (!button->isActiveAndEnabled()) continue;
      const engine::Rect r = engine::ui::RectOf(button->gameObject())->rect();
      // Two rectangles are apart when one lies wholly to one side of the other. With a bar from y
      // 40 to 80, a button from y 100 to 150 passes because 100 is greater than lowLeft.y, 80.
      const bool apart = r.x > upRight.x || r.x + r.width < lowLeft.x || r.y > lowLeft.y || r.y + r.height < upRight.y;
      EXPECT_TRUE(apart) << "covered by the button " << button->gameObject().name();
    }
  }
}

// A drag across the field pans the view, no further than the two ends where the cameras start;
// a tap on a deploy button deploys and leaves the view where it is.
TEST_F(NetworkBattleTest, ADragPansTheFieldBetweenItsEndsAndATapOnlyDeploys) {
  StartBattle();
  const engine::Transform& camera = engine::Camera::main()->transform();
  ASSERT_FLOAT_EQ(camera.position().x, 0.0f) << "the host looks from its own end";
  // Plays one finger stroke as a press, eight equal moves and a release, with a frame after each
  // so that the game sees them one by one and not as a single jump.
  auto stroke = [this](float fromX, float by) {
    engine::Vec2 at{fromX, 500};
    engine::Input::FeedTouch({7, engine::TouchPhase::Began, at});
    h->Step();
    for (int i = 0; i < 8; ++i) {
      at.x += by / 8;
      engine::Input::FeedTouch({7, engine::TouchPhase::Moved, at});
      h->Step();
    }
    engine::Input::FeedTouch({7, engine::TouchPhase::Ended, at});
    h->Step();
  };
  // 1080 / 10 gives 108 pixels for a unit. A stroke of -4 units moves the finger 432 pixels left,
  // in moves of 54, and the camera goes 4 units right, so the field stays under the finger.
  const float unit = 1080.0f / 10.0f;  // canvas pixels per world unit
  stroke(1400, -4 * unit);
  EXPECT_NEAR(camera.position().x, 4.0f, 1e-3f) << "the field follows the finger";
  // Ten strokes of 8 units ask for 80 units in all, so the view is pushed against its end several
  // times and must stay there.
  for (int i = 0; i < 10; ++i) stroke(1400, -8 * unit);
  EXPECT_FLOAT_EQ(camera.position().x, multiplayer::kClientCameraX) << "up to the joining player's end";
  for (int i = 0; i < 10; ++i) stroke(500, 8 * unit);
  EXPECT_FLOAT_EQ(camera.position().x, 0.0f) << "and back to the host's end";

  // Moves the view off the host's end first; left at 0, a view that jumped back there on the tap
  // would go unnoticed.
  stroke(1400, -4 * unit);
  const float before = camera.position().x;
  MPManager::instance->currentMP = 500;
  h->Step();
  TapCaption("Sword");
  EXPECT_TRUE(h->StepUntilReal([&] { return !SpawnManager::Instance->characters.empty(); }));
  EXPECT_FLOAT_EQ(camera.position().x, before);
}

TEST_F(NetworkBattleTest, TheHostsHitsReachTheJoiningDeviceAndTheDeadLeaveTwoSecondsLater) {
  StartBattle();
  SpawnManager::Instance->Spawn(Kind::Sword, true, 2);
  CustomizeCraracter* unit = Deployed(true);
  ASSERT_NE(unit, nullptr);
  Health& health = *unit->GetHealth();
  const float full = health.MaxHealthAmount;
  health.Damage(5.0f);
  EXPECT_EQ(health.healthamount, full - 5.0f);
  // Negative damage heals: full - 5 + 1000 would pass the maximum, so the health stops at full.
  // The message still carries -1000, the amount asked for and not the 5 that took effect.
  health.Damage(-1000.0f);
  EXPECT_EQ(health.healthamount, full) << "a heal stops at the maximum";
  ASSERT_TRUE(StepUntilHeard([&] { return HeardOn<HealthRpc::DamegeClientRpc>(health).size() == 2; }));
  EXPECT_EQ(HeardOn<HealthRpc::DamegeClientRpc>(health), (std::vector<std::tuple<float>>{{5.0f}, {-1000.0f}}));

  // The id is kept by value because the unit itself is gone by the time the last checks look for
  // it.
  const std::uint32_t id = unit->GetComponent<NetworkObject>()->NetworkObjectId();
  ASSERT_NE(client->Find(id), nullptr);
  health.Damage(full);
  EXPECT_TRUE(health.isDead);
  // 1.8 seconds and then 0.4 more, 2.2 in all, close in on the two-second stay from both sides.
  // Removal on the joining device needs a message, so it is waited for in real time.
  h->StepSeconds(1.8);
  EXPECT_NE(host->Find(id), nullptr) << "the fallen stay a while";
  h->StepSeconds(0.4);
  EXPECT_EQ(host->Find(id), nullptr);
  ASSERT_TRUE(h->StepUntilReal([&] { return client->Find(id) == nullptr; })) << "and go on the joining device too";
}

TEST_F(NetworkBattleTest, AWallsFallEndsTheBattleForTheHostAsItsOwnerDecides) {
  struct Case {
    const char* wall;
    bool hostWins;
  };
  // Both rounds share one world and one subscription, so the results are cleared first; otherwise
  // the second round would also hold the first one's loss.
  for (const Case& c : {Case{"PlayerWall", false}, Case{"OtherWall", true}}) {
    SCOPED_TRACE(c.wall);
    ended.clear();
    GameManager::instance->EnableButton();
    StartBattle();
    Health& wall = *Find(c.wall).GetComponent<Health>();
    wall.Damage(wall.MaxHealthAmount);
    // No step lies between the damage and this check: BattleEnd is raised within Damage itself.
    // Exactly one result is expected, so a battle that ended twice would fail too.
    EXPECT_EQ(ended, std::vector<bool>{c.hostWins});
    ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<HealthRpc::DamegeClientRpc>(wall).empty(); }));
  }
}

TEST_F(NetworkBattleTest, TheJoiningPlayerLeavingWinsTheHostsBattle) {
  StartBattle();
  client->Shutdown();
  // The host learns of the departure through the relay, so the end comes after some real time and
  // not with Shutdown itself.
  ASSERT_TRUE(h->StepUntilReal([&] { return !ended.empty(); }));
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_FALSE(GameManager::instance->GetIsStart());

  // The end panel's "Menu" leads back to the start scene.
  h->StepSeconds(1.0);
  TapCaption("Menu");
  ASSERT_TRUE(h->StepUntil([&] { return h->world().scenes().activeIndex() == scenes::kStart; }));
}

TEST_F(NetworkBattleTest, TheJoiningPlayersLevelsCountOnlyOnceItsSideIsHandedToIt) {
  // Before the hand-over the joining device owns nothing: its own check refuses the call.
  const int wallBefore = OtherWall().level;
  engine::LogCapture::Clear();
  // Refused on the sending side, so false comes back at once. The log was cleared just before,
  // which ties the error to this call, and the five steps afterwards would let a call that slipped
  // out arrive.
  EXPECT_FALSE(ClientSends<WallManagerRpc::initServerRpc>(*clientSide[3], OtherWall(), 9));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, NetworkManager::kOwnerOnlyError));
  h->Step(5);
  EXPECT_EQ(OtherWall().level, wallBefore);

  StartBattle();
  ASSERT_TRUE(ClientSends<WallManagerRpc::initServerRpc>(*clientSide[3], OtherWall(), 9));
  ASSERT_TRUE(ClientSends<ArcherManagerRpc::initServerRpc>(*clientSide[4], OtherArchers(), 4));
  // Two calls on two objects are waited for together, so the test does not depend on which one
  // arrives first.
  ASSERT_TRUE(h->StepUntilReal([&] { return OtherWall().level == 9 && OtherArchers().level == 4; }));
  EXPECT_EQ(OtherWall().wall->MaxHealthAmount, static_cast<float>(OtherWall().MulMaxHealth(9)));
  ASSERT_TRUE(StepUntilHeard([&] { return !HeardOn<ArcherManagerRpc::initClientRpc>(OtherArchers()).empty(); }));
  EXPECT_EQ(HeardOn<WallManagerRpc::initClientRpc>(OtherWall()), (std::vector<std::tuple<int>>{{9}}));
  EXPECT_EQ(HeardOn<ArcherManagerRpc::initClientRpc>(OtherArchers()), (std::vector<std::tuple<int>>{{4}}));

  // A level no player has is not passed on.
  ASSERT_TRUE(ClientSends<WallManagerRpc::initServerRpc>(*clientSide[3], OtherWall(), -3));
  h->Step(20);
  EXPECT_EQ(OtherWall().level, 9);
}

// A joining device that speaks to the relay itself, past its own game's checks.
TEST_F(NetworkBattleTest, ForgedCallsFromAJoiningDeviceChangeNothingOnTheHost) {
  StartBattle();
  services::RelayGrant forgerGrant = *allocations.Join("forger", hostGrant.joinCode).grant;
  // A bare transport with no NetworkManager around it, so no ownership check runs before sending.
  // Nothing in the world steps it, so the waits below must call Poll themselves.
  platform::RelayTransport forger;
  forger.events().connected = [] {};
  forger.events().memberJoined = [](std::uint32_t) {};
  forger.events().memberLeft = [](std::uint32_t) {};
  forger.events().datagram = [](std::uint32_t, std::uint8_t, const Bytes&) {};
  forger.events().disconnected = [] {};
  ASSERT_TRUE(forger.Connect(EndpointOf(forgerGrant, relay.port())));
  // Waits until the host has made a player object for the forger: its calls then come from an
  // admitted member and are judged by what they ask for.
  ASSERT_TRUE(h->StepUntilReal([&] {
    forger.Poll();
    return host->PlayerObjectOf(forgerGrant.memberId) != nullptr;
  }));

  Health& hostWall = *HostWall().wall;
  const float wallHealth = hostWall.healthamount;
  const int otherLevel = OtherWall().level;
  const std::size_t enemies = SpawnManager::Instance->enemies.size();
  // Packs a call by hand in the envelope form: object id, component index in one byte, call id and
  // payload. The ids come from the host's real objects, so the calls are well addressed.
  auto envelope = [](const engine::Component& target, std::uint32_t id, Bytes payload) {
    return platform::NetEnvelope{target.GetComponent<NetworkObject>()->NetworkObjectId(),
                                 static_cast<std::uint8_t>(IndexOf(target)), id, std::move(payload)}
        .Encode();
  };
  const auto* guestPlayer = host->PlayerObjectOf(guestGrant.memberId)->GetComponent<NetworkPlayerBase>();
  engine::LogCapture::Clear();
  for (const Bytes& forged : {
           // To-host calls on objects the forger does not own.
           envelope(OtherWall(), WallManagerRpc::initServerRpc::kId, WallManagerRpc::initServerRpc::Payload(40)),
           envelope(*guestPlayer, NetworkPlayerRpc::SpawnServerRpc::kId,
                    NetworkPlayerRpc::SpawnServerRpc::Payload(Kind::Gaint, true, 50)),
           // All-bound calls that only the host sends.
           envelope(hostWall, HealthRpc::DamegeClientRpc::kId, HealthRpc::DamegeClientRpc::Payload(1e6f)),
           envelope(OtherWall(), WallManagerRpc::initClientRpc::kId, WallManagerRpc::initClientRpc::Payload(40)),
           envelope(*guestPlayer, NetworkPlayerRpc::BattleStartClientRpc::kId, {}),
       }) {
    ASSERT_TRUE(forger.Send(hostGrant.memberId, 0, forged));
  }
  // Three bytes cannot hold an envelope, and the host logs this. Refused calls change nothing that
  // could be waited for, so this message goes last and its log line is the sign to start checking.
  ASSERT_TRUE(forger.Send(hostGrant.memberId, 0, Bytes{1, 2, 3}));
  ASSERT_TRUE(h->StepUntilReal([&] {
    forger.Poll();
    return engine::LogCapture::Contains("too short");
  }));
  // Each value is compared with what was noted before sending: wall health for the damage call,
  // level for both level calls, and the enemy count for the spawn.
  EXPECT_EQ(hostWall.healthamount, wallHealth);
  EXPECT_EQ(OtherWall().level, otherLevel);
  EXPECT_EQ(SpawnManager::Instance->enemies.size(), enemies);
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(h->world().FindObjectOfType<scenes::Countdown321>()->IsRunning()) << "no second countdown";
}

}  // namespace
