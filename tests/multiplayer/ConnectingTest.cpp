/*
 * Runs the connection screen's components against a services server started inside the test, from
 * the button press to hosting, joining or failing. The fixture builds the scene with `BuildScene`,
 * starts an attempt and steps frames until the connecting indicator goes, after which the tests
 * read the screens, the camera, the log and the lobby. A second signed-in game, `other`, hosts
 * lobbies or looks at the device's lobby from outside. Requests run on workers, so results are
 * awaited by stepping frames. The service's clock is moved by hand to test lobby expiry.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "multiplayer/ConnectionLinks.h"
#include "multiplayer/Matchmaking.h"
#include "multiplayer/NetworkManagerUI.h"
#include "multiplayer/Relay.h"
#include "platform/LobbyClient.h"
#include "platform/NetworkManager.h"
#include "platform/PushClient.h"
#include "platform/RelayClient.h"
#include "platform/ServicesAuth.h"
#include "platform/ServicesEventStream.h"
#include "platform/Settings.h"
#include "server/ServerFixture.h"
#include "support/Harness.h"

namespace {

using platform::LobbyInfo;
using platform::ServicesAuth;

// The pointer is taken by value and copied into the worker's lambda, so the account lives until
// the request has ended even if the scene goes. With no account, or when `Initialize` fails, the
// task still finishes, just without signing in.
engine::Task<> SignInOnce(std::shared_ptr<ServicesAuth> auth) {
  co_await engine::RunInBackground([auth] {
    if (auth && auth->Initialize()) auth->SignInAnonymously();
  });
}

// A service clock that the test moves on.
struct TestClock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  // Atomic, so that the server may read the time on its own threads while the test moves it.
  std::atomic<long long> seconds{0};
  std::chrono::steady_clock::time_point now() const { return start + std::chrono::seconds(seconds.load()); }
};

// Scene 3's connecting components on one device against a services server in the test.
class Connecting : public wgtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // The clock has to be in the options before the server starts. The lambda holds its own share
    // of it, so the clock lives as long as the options do.
    options.steadyClock = [clock = clock_] { return clock->now(); };
    Start();
    // The port is known once the server runs, so the settings follow `Start`, and the device
    // connects after that.
    platform::Settings::SetCurrent(platform::Settings(
        nlohmann::json{{"notificationRelayHost", "127.0.0.1"}, {"notificationRelayPort", server->notificationPort()}}));
    device = std::make_shared<ServicesAuth>(Connect(), playerFolder.path());
  }
  void TearDown() override {
    // The join code and the current settings are static and would otherwise carry over into the
    // next test.
    Relay::joinCode.clear();
    platform::Settings::SetCurrent(platform::Settings());
  }

  // Builds the scene: a camera at x = 0, the network manager and the connection screen's objects.
  void BuildScene(bool withServices = true, bool withNetwork = true) {
    h.LoadScene([this, withServices, withNetwork](engine::World& w) {
      // The links are set before any component is created, so the components find this test's
      // account when they wake.
      ConnectionLinks& links = ConnectionLinks::links();
      std::shared_ptr<ServicesAuth> auth = withServices ? device : nullptr;
      links.services = [auth] { return auth; };
      links.signIn = [auth] { return SignInOnce(auth); };
      w.CreateObject("Camera")->AddComponent<engine::Camera>();
      auto* net = w.CreateObject("NetworkManager")->AddComponent<platform::NetworkManager>();
      engine::GameObject* root = w.CreateObject("ConnectionScreen");
      ui = root->AddComponent<NetworkManagerUI>();
      ui->_buttons = buttons = w.CreateObject("Buttons");
      ui->friends = friends = w.CreateObject("Friends");
      ui->connecting = connecting = w.CreateObject("Connecting");
      ui->connectingScreen = connectingScreen = w.CreateObject("ConnectingScreen");
      ui->WaitScreen = waitScreen = w.CreateObject("WaitScreen");
      connecting->SetActive(false);
      waitScreen->SetActive(false);
      matchmaking = root->AddComponent<Matchmaking>();
      // Leaving `network` unset gives a scene in which the services work but the networked game
      // cannot start.
      if (withNetwork) matchmaking->network = net;
      relay = root->AddComponent<Relay>();
      if (withNetwork) relay->network = net;
      network = net;
    });
    h.Step();
  }

  // Runs frames until the attempt under way has ended (the indicator goes).
  void FinishAttempt() {
    // The indicator must already show when the attempt is called, before a frame has run. Without
    // this check an attempt that never began would look like one that has ended.
    ASSERT_TRUE(connecting->activeSelf()) << "no attempt began";
    ASSERT_TRUE(h.StepUntilReal([this] { return !connecting->activeSelf(); }, std::chrono::seconds(10)));
  }

  // The quick match from a new scene, to its end.
  void QuickMatch() {
    BuildScene();
    matchmaking->CreateOrJoinLobby();
    FinishAttempt();
  }

  // The quick match with no open lobby: the device hosts; another game signs in to look at it.
  std::string HostQuickMatch() {
    QuickMatch();
    other = SignedIn(otherFolder);
    // Reads the lobby without checking it, so this is for tests in which hosting succeeds.
    return matchmaking->connectedLobby()->id;
  }

  float CameraX() { return engine::Camera::main()->transform().position().x; }

  // Another game that hosts an open lobby, as a quick-match host does.
  LobbyInfo HostElsewhere() {
    other = SignedIn(otherFolder);
    auto allocation = platform::RelayClient(other->connection()).CreateAllocation(2);
    platform::LobbyOptions lobby;
    lobby.name = "Elsewhere";
    // The code is public so that a game joining the lobby can read it and reach the host's
    // allocation.
    lobby.data[Matchmaking::JoinCodeKey] = platform::LobbyData{allocation->joinCode, "public"};
    return *platform::LobbyClient(other->connection()).Create(lobby);
  }

  // Leaves scene 3 for an empty scene.
  void LeaveScene() {
    h.LoadScene([](engine::World&) {}, 1);
    h.Step();
  }

  std::shared_ptr<TestClock> clock_ = std::make_shared<TestClock>();
  wgtest::Harness h;
  std::shared_ptr<ServicesAuth> device;
  std::unique_ptr<ServicesAuth> other;
  wgtest::TempFolder otherFolder;
  NetworkManagerUI* ui = nullptr;
  Matchmaking* matchmaking = nullptr;
  Relay* relay = nullptr;
  platform::NetworkManager* network = nullptr;
  engine::GameObject *buttons = nullptr, *friends = nullptr, *connecting = nullptr, *connectingScreen = nullptr,
                     *waitScreen = nullptr;
};

TEST_F(Connecting, WithNoOpenLobbyTheDeviceHostsANewOneAndWaitsWithItsCameraWhereItWas) {
  QuickMatch();

  EXPECT_TRUE(waitScreen->activeSelf());
  EXPECT_FALSE(connectingScreen->activeSelf());
  EXPECT_FALSE(buttons->activeSelf());
  // The host keeps its side of the field at x = 0; a client's camera goes to 32.
  EXPECT_EQ(CameraX(), 0.0f);
  ASSERT_TRUE(matchmaking->connectedLobby());
  const LobbyInfo& lobby = *matchmaking->connectedLobby();
  EXPECT_EQ(lobby.hostId, device->PlayerId());
  EXPECT_EQ(lobby.name, "Useless Lobby Name");
  EXPECT_EQ(lobby.maxPlayers, 2);
  EXPECT_FALSE(lobby.isPrivate);
  ASSERT_TRUE(lobby.data.count("j"));
  EXPECT_EQ(lobby.data.at("j").visibility, "public");
  EXPECT_EQ(lobby.data.at("j").value.size(), 6u);
  EXPECT_TRUE(engine::LogCapture::Contains("No lobbies available via quick join"));
  // The device is alone in its lobby, so there is no other player to name yet.
  EXPECT_EQ(matchmaking->GetPlayerInLobby(), std::nullopt);
  EXPECT_TRUE(h.StepUntilReal([this] { return network->IsHost(); }));
}

TEST_F(Connecting, AnOpenLobbyIsJoinedAsClientAndTheCameraMovesToTheFarSide) {
  LobbyInfo hosted = HostElsewhere();
  QuickMatch();

  EXPECT_TRUE(waitScreen->activeSelf());
  EXPECT_EQ(CameraX(), 32.0f);
  ASSERT_TRUE(matchmaking->connectedLobby());
  EXPECT_EQ(matchmaking->connectedLobby()->id, hosted.id);
  // Seen from the client, the other player is the host.
  EXPECT_EQ(matchmaking->GetPlayerInLobby(), other->PlayerId());
  EXPECT_FALSE(engine::LogCapture::Contains("No lobbies available via quick join"));
}

TEST_F(Connecting, WhenJoiningAndCreatingBothFailTheButtonsComeBackAndTheCameraMoves) {
  BuildScene(/*withServices=*/false);
  // The state before the attempt is noted and compared afterwards, so the test asks for a full
  // return and not for certain values.
  const bool before[] = {connectingScreen->activeSelf(), waitScreen->activeSelf()};
  matchmaking->CreateOrJoinLobby();
  FinishAttempt();

  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_TRUE(friends->activeSelf());
  EXPECT_EQ(connectingScreen->activeSelf(), before[0]);
  EXPECT_EQ(waitScreen->activeSelf(), before[1]);
  // The camera goes over once quick join has failed to find the services and hosting has failed
  // too, so a failed attempt does not leave it at 0.
  EXPECT_EQ(CameraX(), 32.0f);
  EXPECT_TRUE(engine::LogCapture::Contains("No lobbies available via quick join"));
  EXPECT_TRUE(engine::LogCapture::Contains("Failed creating a lobby"));
  EXPECT_EQ(matchmaking->GetPlayerInLobby(), std::nullopt);
}

TEST_F(Connecting, ALobbyWhoseHostCannotStartIsTakenOffTheList) {
  BuildScene(true, /*withNetwork=*/false);
  matchmaking->CreateOrJoinLobby();
  FinishAttempt();
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_TRUE(engine::LogCapture::Contains("Failed creating a lobby"));
  other = SignedIn(otherFolder);
  platform::LobbyClient lobbies(other->connection());
  // The lobby is removed in the background after the attempt has ended. Asking before the workers
  // are done could still find it open.
  EXPECT_TRUE(h.StepUntilReal([&] { return h.world().mainThread().RunningWorkers() == 0; }));
  EXPECT_EQ(lobbies.QuickJoin(), std::nullopt);
}

TEST_F(Connecting, LeavingTheSceneDeletesTheHostsLobbyAndShutsTheGameDown) {
  const std::string lobbyId = HostQuickMatch();
  platform::LobbyClient lobbies(other->connection());
  ASSERT_EQ(lobbies.QuickJoin()->id, lobbyId);  // were the host to leave it, the lobby would pass on

  LeaveScene();
  EXPECT_TRUE(h.StepUntilReal([&] { return !lobbies.Get(lobbyId); }));
  EXPECT_EQ(h.world().FindObject("NetworkManager"), nullptr);
}

TEST_F(Connecting, LeavingTheSceneAsClientTakesThePlayerOutOfTheLobby) {
  LobbyInfo hosted = HostElsewhere();
  QuickMatch();
  platform::LobbyClient lobbies(other->connection());
  // The host and the device. Below, the count must fall to one with the host still there, which
  // tells leaving a lobby from deleting it.
  ASSERT_EQ(lobbies.Get(hosted.id)->playerIds.size(), 2u);

  LeaveScene();
  EXPECT_TRUE(h.StepUntilReal([&] { return lobbies.Get(hosted.id)->playerIds.size() == 1; }));
  EXPECT_EQ(lobbies.Get(hosted.id)->playerIds, std::vector<std::string>{other->PlayerId()});
}

TEST_F(Connecting, TheHostsHeartbeatKeepsItsLobbyOpenPastTheServicesThirtySeconds) {
  const std::string lobbyId = HostQuickMatch();
  platform::LobbyClient lobbies(other->connection());

  // Four beats 15 s apart: the service's clock goes a minute on, never 30 s past a beat.
  for (int beat = 0; beat < 4; ++beat) {
    // The service and the game have separate clocks, and both must move: the first brings expiry
    // nearer, the second makes the next heartbeat due.
    clock_->seconds += 15;
    h.AdvanceRealTime(15.0);
    h.Step();
    // The beat has to reach the service before its clock moves again, or the gap would grow to 30
    // s and the lobby could expire.
    ASSERT_TRUE(h.StepUntilReal([&] { return h.world().mainThread().RunningWorkers() == 0; }));
    ASSERT_TRUE(lobbies.Get(lobbyId)) << "gone after " << clock_->seconds.load() << " s";
  }
}

// A friend's game that listens for push messages on its own topic.
struct Friend {
  explicit Friend(std::unique_ptr<ServicesAuth> signedIn) : auth(std::move(signedIn)) {
    // The topic is subscribed and the stream reported open before the constructor returns, so a
    // push sent afterwards cannot be missed.
    platform::PushClient(auth->connection()).SubscribeTopic(auth->PlayerId());
    platform::ServicesEventHandlers handlers;
    // The handlers hold `this`, so the object must stay where it is while the stream runs.
    handlers.opened = [this](const std::string&) { Add("opened"); };
    handlers.pushMessage = [this](const std::string& topic, const std::map<std::string, std::string>& data) {
      Add("push " + topic + " " + nlohmann::json(data).dump());
    };
    handlers.ended = [](const std::string&) {};
    stream = std::make_unique<platform::ServicesEventStream>(auth->connection(), std::move(handlers));
    stream->Start();
    WaitFor("opened");
  }
  // The stream is stopped before any member is destroyed, because its handlers still use the lock
  // and the lines.
  ~Friend() { stream->Stop(); }
  void Add(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
    changed.notify_all();
  }
  // Lines are kept, so one that came before the call counts at once. Otherwise the caller is
  // blocked for up to 5 s, and gets false when the line has not come.
  bool WaitFor(const std::string& line) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(5),
                            [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
  }
  std::unique_ptr<ServicesAuth> auth;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> lines;
  std::unique_ptr<platform::ServicesEventStream> stream;
};

// The query values of the challenge address that the log shows, decoded.
std::map<std::string, std::string> LoggedChallenge() {
  for (const engine::LogLine& line : engine::LogCapture::Lines()) {
    auto at = line.message.find("/sendnotification/resources?");
    if (at == std::string::npos) continue;
    std::map<std::string, std::string> values;
    std::string query = line.message.substr(line.message.find('?', at) + 1);
    // Start may equal the length so that an empty last pair is still read. After the last pair
    // `end` is the length, and adding one ends the loop.
    for (std::size_t start = 0; start <= query.size();) {
      // When no further `&` is found the search gives the largest value, which `min` turns into
      // the end of the query.
      std::size_t end = std::min(query.find('&', start), query.size());
      std::string pair = query.substr(start, end - start);
      std::string key = pair.substr(0, pair.find('=')), raw = pair.substr(pair.find('=') + 1), value;
      for (std::size_t i = 0; i < raw.size(); ++i) {
        // Turns a percent sign and two hex digits into one byte, so "a%26b" becomes "a&b". A
        // percent sign too near the end is copied as it is.
        if (raw[i] == '%' && i + 2 < raw.size()) {
          value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          value += raw[i];
        }
      }
      values[key] = value;
      start = end + 1;
    }
    return values;
  }
  return {};
}

TEST_F(Connecting, AChallengeHostsForOneFriendAndTheirGameIsToldTheJoinCode) {
  wgtest::TempFolder friendFolder;
  Friend friendsGame(SignedIn(friendFolder));
  BuildScene();
  // The challenge carries the device's player id, so it must be signed in first.
  ASSERT_TRUE(h.StepUntilReal([this] { return device->IsSignedIn(); }));

  relay->CreateRelay(friendsGame.auth->PlayerId());
  FinishAttempt();
  EXPECT_TRUE(waitScreen->activeSelf());
  EXPECT_EQ(CameraX(), 0.0f);
  // The static code is meant for a game that is about to join. The host's own code must not land
  // there, or its next scene would try to join it.
  EXPECT_EQ(Relay::joinCode, "");
  ASSERT_TRUE(relay->url.ends_with("/sendnotification/resources")) << relay->url;
  const std::string code = LoggedChallenge()["roomid"];
  ASSERT_EQ(code.size(), 6u);
  // The listener prints the data from a sorted map, and the JSON object here sorts its keys as
  // well, so the two texts can be compared directly.
  const std::string expected = "push " + friendsGame.auth->PlayerId() + " " +
                               nlohmann::json({{"opponent_id", device->PlayerId()}, {"room_id", code}}).dump();
  EXPECT_TRUE(h.StepUntilReal([&] { return friendsGame.WaitFor(expected); })) << expected;
  EXPECT_TRUE(h.StepUntilReal([this] { return network->IsHost(); }));
}

TEST_F(Connecting, TheChallengesValuesReachTheRelayEncodedWhateverTheyHold) {
  BuildScene();
  ASSERT_TRUE(h.StepUntilReal([this] { return device->IsSignedIn(); }));
  // The id holds the characters that separate pairs and values in a query. Sent as they are, they
  // would split it and the topic would come back as "a".
  relay->CreateRelay("a&b= c");
  FinishAttempt();
  std::map<std::string, std::string> sent = LoggedChallenge();
  EXPECT_EQ(sent["topic"], "a&b= c");
  EXPECT_EQ(sent["opponentid"], device->PlayerId());
}

TEST_F(Connecting, SceneThreeJoinsTheCodeItWasHandedOnceAndMovesTheCameraOnlyWhenTheClientStarts) {
  struct Case {
    const char* what;
    bool validCode;
    bool canStart;  // the networked game can start as client
    bool connected;
    float cameraX;
  };
  const Case cases[] = {{"the challenger's code", true, true, true, 32.0f},
                        {"a code that no allocation has", false, true, false, 0.0f},
                        {"a client that cannot start", true, false, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other = SignedIn(otherFolder);
    // The code is set before the scene is built, since the scene looks for it by itself and no
    // button is pressed here.
    Relay::joinCode = c.validCode ? platform::RelayClient(other->connection()).CreateAllocation(1)->joinCode : "ZZZZZZ";
    BuildScene(true, c.canStart);
    ASSERT_TRUE(h.StepUntilReal([this] { return connecting->activeSelf(); }));
    // The code is cleared while the attempt is still running, so coming back to the scene later
    // does not join the same game again.
    EXPECT_EQ(Relay::joinCode, "");
    FinishAttempt();
    EXPECT_EQ(waitScreen->activeSelf(), c.connected);
    EXPECT_EQ(buttons->activeSelf(), !c.connected);
    EXPECT_EQ(friends->activeSelf(), !c.connected);
    EXPECT_EQ(CameraX(), c.cameraX);
    // Each case needs a scene without the last one's connection, so the client leaves before the
    // next code is handed over.
    LeaveScene();
  }
}

}  // namespace
