#pragma once
// A lobby as the lobby service keeps it: who hosts it, who is in it and what it publishes.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace services {

/// Who may read a lobby data entry.
enum class LobbyVisibility {
  Public,   // anyone who sees the lobby
  Member,   // the lobby's players
  Private,  // the host only
};

/// One data entry of a lobby (for example the relay join code under "j").
struct LobbyDataEntry {
  std::string value;                                   // the entry's text
  LobbyVisibility visibility = LobbyVisibility::Public;  // who may read it
};

/// One lobby. Players are kept in join order; the host is always one of them.
struct Lobby {
  std::string id;                                // unguessable id, given at creation
  std::string name;                              // the name its host gave it
  std::string hostId;                            // the services player id of the host
  int maxPlayers = 0;                            // how many players fit
  bool isPrivate = false;                        // private lobbies are never quick-joined
  std::map<std::string, LobbyDataEntry> data;    // published entries by key
  std::vector<std::string> players;              // member player ids, in join order
  std::chrono::steady_clock::time_point lastHeartbeat;  // creation or the host's last heartbeat
};

/// What a host asks for when it creates a lobby.
struct LobbyCreateRequest {
  std::string name;                              // 1 to 100 bytes
  int maxPlayers = 0;                            // 1 to 100
  bool isPrivate = false;                        // hidden from quick join when true
  std::map<std::string, LobbyDataEntry> data;    // at most 20 entries, keys 1 to 64 bytes
};

}  // namespace services
