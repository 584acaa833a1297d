#pragma once
// Quick match: join any open lobby and connect to its host through the relay as client, or
// create a lobby of one's own and wait for an opponent as host.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "platform/LobbyClient.h"
#include "platform/RelayClient.h"

namespace platform {
class NetworkManager;
class ServicesAuth;
}  // namespace platform

/// One per scene 3. Leaving the scene leaves or deletes its lobby and shuts the networked game down.
class Matchmaking : public engine::Component {
 public:
  /// The lobby data key under which the host publishes the relay join code.
  static constexpr const char* JoinCodeKey = "j";
  /// The name every quick-match lobby gets.
  static constexpr const char* kLobbyName = "Useless Lobby Name";
  /// Seconds of real time between two heartbeats of the host's lobby.
  static constexpr double kHeartbeatSeconds = 15.0;
  /// The component of the current scene 3.
  static inline Matchmaking* Instance = nullptr;

  /// The scene's network manager.
  engine::Handle<platform::NetworkManager> network;

  /// Starts the quick match (bound to the quick-match button); returns at once.
  void CreateOrJoinLobby();
  /// The opponent's services player id from the lobby's member list, or none.
  std::optional<std::string> GetPlayerInLobby() const;

  /// The lobby this device joined or created (none before a quick match).
  const std::optional<platform::LobbyInfo>& connectedLobby() const { return _connectedLobby; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine QuickMatch();
  engine::Routine Authenticate();
  engine::Routine QuickJoinLobby(std::optional<platform::LobbyInfo>& lobby);
  engine::Routine CreateLobby(std::optional<platform::LobbyInfo>& lobby);
  void SetTransformAsClient(const platform::RelayAllocation& a);
  engine::Routine HeartbeatLobbyRoutine(std::string lobbyId, double waitTimeSeconds);
  bool IsHost() const;
  std::shared_ptr<platform::ServicesAuth> Services() const;

  std::optional<platform::LobbyInfo> _connectedLobby;  // set by the quick match, never cleared
  std::string _playerId;                               // the services player id after sign-in
  platform::RelayAllocation clientRelay_;              // the relay data of the client's transport
  bool hosting_ = false;                               // started the networked game as host
};
