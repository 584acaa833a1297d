#pragma once
// The lobby service for the signed-in player: quick join, create, heartbeat, leave and delete.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServicesConnection.h"

namespace platform {

/// One data entry of a lobby.
struct LobbyData {
  std::string value;                  // the entry's text (the relay join code under "j")
  std::string visibility = "public";  // "public", "member" (the players) or "private" (the host)
};

/// A lobby as the service returned it; its member list is the one of that answer.
struct LobbyInfo {
  std::string id;                          // the lobby's id
  std::string name;                        // the name its host gave it
  std::string hostId;                      // the host's services player id
  int maxPlayers = 0;                      // how many players fit
  bool isPrivate = false;                  // never quick-joined when true
  std::map<std::string, LobbyData> data;   // the entries the caller may read
  std::vector<std::string> playerIds;      // the members, in join order (the host first)
};

/// What a host asks for.
struct LobbyOptions {
  std::string name;                        // 1 to 100 bytes
  int maxPlayers = 2;                      // 1 to 100
  bool isPrivate = false;                  // hidden from quick join when true
  std::map<std::string, LobbyData> data;   // at most 20 entries
};

/// Lobby calls through a signed-in connection. Blocking; safe from several threads.
class LobbyClient {
 public:
  /// Calls through `connection`, which carries the player's session.
  explicit LobbyClient(ServicesConnection& connection);

  /// Joins any open public lobby; nothing (`result`'s code "no_open_lobby") when none has room.
  std::optional<LobbyInfo> QuickJoin(ServicesResult* result = nullptr);
  /// Creates a lobby hosted by the player.
  std::optional<LobbyInfo> Create(const LobbyOptions& options, ServicesResult* result = nullptr);
  /// Keeps the player's lobby alive for another 30 s; true when the service took it.
  bool Heartbeat(const std::string& lobbyId, ServicesResult* result = nullptr);
  /// Takes `playerId` out of the lobby (the host anyone, a player only themself).
  bool RemovePlayer(const std::string& lobbyId, const std::string& playerId, ServicesResult* result = nullptr);
  /// Deletes the player's lobby.
  bool Delete(const std::string& lobbyId, ServicesResult* result = nullptr);
  /// The lobby as it is now.
  std::optional<LobbyInfo> Get(const std::string& lobbyId, ServicesResult* result = nullptr);

 private:
  static std::optional<LobbyInfo> Lobby(ServicesResult reply, ServicesResult* result);
  static bool Done(ServicesResult reply, ServicesResult* result);

  ServicesConnection& connection_;
};

}  // namespace platform
