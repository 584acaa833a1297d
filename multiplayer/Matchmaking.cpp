#include "multiplayer/Matchmaking.h"

#include <memory>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/World.h"
#include "multiplayer/Background.h"
#include "multiplayer/ClientView.h"
#include "multiplayer/ConnectionLinks.h"
#include "multiplayer/NetworkManagerUI.h"
#include "platform/NetworkManager.h"
#include "platform/ServicesAuth.h"

namespace {

// The game keeps one services player per installation: quick match signs in with the primary
// profile, which is the services' default one, so that friends, profiles and push topics name the
// same player.
constexpr const char* kPrimaryProfile = "";
constexpr int kInitialisingWaits = 200;  // of 10 ms: how long another initialisation may take

NetworkManagerUI* Screen() {
  if (!NetworkManagerUI::Instance) engine::Debug::LogError("Matchmaking: the connection screen is missing");
  return NetworkManagerUI::Instance;
}

std::shared_ptr<platform::ServicesAuth> Require(std::shared_ptr<platform::ServicesAuth> auth) {
  if (!auth) throw std::runtime_error("the game has no online services");
  return auth;
}

// A lobby and the relay allocation of its host, as this device met them.
struct Meeting {
  platform::LobbyInfo lobby;
  platform::RelayAllocation allocation;
};

// `value`, or the service's reason for giving none as an error.
template <class T>
T Must(std::optional<T> value, const platform::ServicesResult& result) {
  if (!value) throw std::runtime_error(result.error.empty() ? result.code : result.error);
  return std::move(*value);
}

// Quick-joins any open lobby and joins its host's allocation (blocking).
Meeting JoinAnyLobby(const std::shared_ptr<platform::ServicesAuth>& auth) {
  platform::ServicesConnection& connection = Require(auth)->connection();
  platform::ServicesResult result;
  platform::LobbyInfo lobby = Must(platform::LobbyClient(connection).QuickJoin(&result), result);
  auto code = lobby.data.find(Matchmaking::JoinCodeKey);
  if (code == lobby.data.end()) throw std::runtime_error("the lobby has no join code");
  platform::RelayAllocation a = Must(platform::RelayClient(connection).JoinAllocation(code->second.value, &result), result);
  return Meeting{std::move(lobby), std::move(a)};
}

// A new allocation and the public lobby that publishes its join code (blocking).
Meeting HostNewLobby(const std::shared_ptr<platform::ServicesAuth>& auth) {
  platform::ServicesConnection& connection = Require(auth)->connection();
  platform::ServicesResult result;
  platform::RelayAllocation a = Must(platform::RelayClient(connection).CreateAllocation(2, &result), result);
  platform::LobbyOptions options;
  options.name = Matchmaking::kLobbyName;
  options.maxPlayers = 2;
  options.isPrivate = false;
  options.data[Matchmaking::JoinCodeKey] = platform::LobbyData{a.joinCode, "public"};
  platform::LobbyInfo lobby = Must(platform::LobbyClient(connection).Create(options, &result), result);
  return Meeting{std::move(lobby), std::move(a)};
}

// Waits in a routine for `task`; its result or error is then taken with Get.
template <class T>
engine::WaitUntil Finished(engine::Task<T>& task) {
  return engine::WaitUntil{[&task] { return task.IsDone(); }};
}

}  // namespace

void Matchmaking::Awake() {
  engine::PublishInstance(Instance, this);
  if (!network) engine::Debug::LogError("Matchmaking: the scene gave it no network manager");
}

std::shared_ptr<platform::ServicesAuth> Matchmaking::Services() const { return ConnectionLinks::links().services(); }

bool Matchmaking::IsHost() const { return hosting_ || (network && network->IsHost()); }

void Matchmaking::CreateOrJoinLobby() { StartCoroutine(QuickMatch()); }

engine::Routine Matchmaking::QuickMatch() {
  if (NetworkManagerUI* screen = Screen()) screen->init();
  if (_connectedLobby && !IsHost()) {
    std::shared_ptr<platform::ServicesAuth> auth = Services();
    engine::Task<platform::ServicesResult> leave =
        multiplayer::InBackground([auth, lobbyId = _connectedLobby->id] {
          platform::LobbyClient lobbies(Require(auth)->connection());
          platform::ServicesResult result;
          lobbies.RemovePlayer(lobbyId, auth->PlayerId(), &result);
          return result;
        });
    co_await Finished(leave);
    try {
      platform::ServicesResult result = leave.Get();
      if (!result.ok) engine::Debug::LogError("{}", result.error);
    } catch (const std::exception& e) {
      engine::Debug::LogError("{}", e.what());
    }
  }
  if (!_connectedLobby && !IsHost()) {
    co_await Authenticate();
    std::optional<platform::LobbyInfo> lobby;
    co_await QuickJoinLobby(lobby);
    if (!lobby) co_await CreateLobby(lobby);
    _connectedLobby = std::move(lobby);
  }
  if (NetworkManagerUI* screen = Screen()) {
    if (_connectedLobby) screen->Connected();
    else screen->ConnectionFailed();
  }
  if (!IsHost()) multiplayer::LookFromClientSide();
}

engine::Routine Matchmaking::Authenticate() {
  std::shared_ptr<platform::ServicesAuth> auth = Services();
  engine::Task<std::string> signIn = multiplayer::InBackground([auth] {
    if (!auth) return std::string();
    // Errors of either step are the services' own business: the quick match goes on with
    // whatever sign-in they hold.
    bool initialised = auth->Initialize(kPrimaryProfile);
    // Another sign-in of this run may be initialising the services just now: it is quick (the
    // installation's credential from its file), so wait for it rather than go on signed out.
    for (int i = 0; !initialised && i < kInitialisingWaits &&
                    auth->State() == platform::ServicesAuth::InitializationState::Initializing;
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      initialised = auth->State() == platform::ServicesAuth::InitializationState::Initialized;
    }
    if (initialised) auth->SignInAnonymously();
    return auth->PlayerId();
  });
  co_await Finished(signIn);
  try {
    _playerId = signIn.Get();
  } catch (const std::exception&) {
    _playerId = auth ? auth->PlayerId() : std::string();
  }
}

engine::Routine Matchmaking::QuickJoinLobby(std::optional<platform::LobbyInfo>& lobby) {
  engine::Task<Meeting> join = multiplayer::InBackground([auth = Services()] { return JoinAnyLobby(auth); });
  co_await Finished(join);
  try {
    Meeting joined = join.Get();
    SetTransformAsClient(joined.allocation);
    if (!network || !network->StartClient(clientRelay_.endpoint, clientRelay_.hostMemberId))
      throw std::runtime_error("the networked game did not start as client");
    lobby = std::move(joined.lobby);
  } catch (const std::exception& e) {
    engine::Debug::Log("{}", e.what());
    engine::Debug::Log("No lobbies available via quick join");
  }
}

void Matchmaking::SetTransformAsClient(const platform::RelayAllocation& a) {
  // The relay's secured datagrams ("dtls"): RelayTransport seals each one with the member's key.
  clientRelay_ = a;
}

engine::Routine Matchmaking::CreateLobby(std::optional<platform::LobbyInfo>& lobby) {
  engine::Task<Meeting> create = multiplayer::InBackground([auth = Services()] { return HostNewLobby(auth); });
  co_await Finished(create);
  try {
    Meeting created = create.Get();
    engine::RoutineHandle heartbeat = StartCoroutine(HeartbeatLobbyRoutine(created.lobby.id, kHeartbeatSeconds));
    // The relay's secured datagrams ("dtls"): RelayTransport seals each one with the member's key.
    if (!network || !network->StartHost(created.allocation.endpoint)) {
      // Nobody would answer in this lobby: take it off the list rather than let players join it.
      StopCoroutine(heartbeat);
      multiplayer::InBackground([auth = Services(), lobbyId = created.lobby.id] {
        if (auth) platform::LobbyClient(auth->connection()).Delete(lobbyId);
      });
      throw std::runtime_error("the networked game did not start as host");
    }
    hosting_ = true;
    lobby = std::move(created.lobby);
  } catch (const std::exception&) {
    engine::Debug::Log("Failed creating a lobby");
  }
}

engine::Routine Matchmaking::HeartbeatLobbyRoutine(std::string lobbyId, double waitTimeSeconds) {
  std::shared_ptr<platform::ServicesAuth> auth = Services();
  for (;;) {
    // Not awaited and not reported: a missed beat is made up by the next one.
    multiplayer::InBackground([auth, lobbyId] {
      if (auth) platform::LobbyClient(auth->connection()).Heartbeat(lobbyId);
    });
    co_await engine::WaitForSecondsRealtime{waitTimeSeconds};
  }
}

std::optional<std::string> Matchmaking::GetPlayerInLobby() const {
  if (!_connectedLobby || _connectedLobby->playerIds.empty()) return std::nullopt;
  std::shared_ptr<platform::ServicesAuth> auth = Services();
  const std::string self = auth ? auth->PlayerId() : std::string();
  for (const std::string& id : _connectedLobby->playerIds) {
    engine::Debug::Log("{}", id);
    if (id != self) return id;
  }
  return std::nullopt;
}

void Matchmaking::OnDestroy() {
  StopAllCoroutines();
  if (_connectedLobby) {
    try {
      std::shared_ptr<platform::ServicesAuth> auth = Require(Services());
      const bool host = _connectedLobby->hostId == _playerId;
      multiplayer::InBackground([auth, host, lobbyId = _connectedLobby->id, playerId = _playerId] {
        platform::LobbyClient lobbies(auth->connection());
        if (host) lobbies.Delete(lobbyId);
        else lobbies.RemovePlayer(lobbyId, playerId);
      });
    } catch (const std::exception& e) {
      engine::Debug::LogError("Error shutting down lobby: {0}", e.what());
    }
  }
  if (network) {
    try {
      network->Shutdown();
    } catch (...) {
    }
    world().Destroy(&network->gameObject());
  }
}
