#pragma once
// The lobby service: players meet in lobbies that their hosts keep alive with heartbeats.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/lobby/Lobby.h"

namespace services {

/// Why a lobby operation was refused.
enum class LobbyRefusal {
  NotFound,     // no such lobby (never made, deleted or expired)
  NoOpenLobby,  // quick join found nothing to join
  Forbidden,    // the caller may not do this to that lobby
  Invalid,      // the request's values are out of range
};

/// The answer of a lobby operation: the lobby as the caller may see it, or a refusal.
struct LobbyOutcome {
  std::optional<Lobby> lobby;          // set on success (empty after a delete or a leave)
  std::optional<LobbyRefusal> refusal; // set on refusal
  std::string message;                 // what was wrong, for the answer and the log

  bool ok() const { return !refusal.has_value(); }
};

/// Lobbies in memory. Safe to call from several threads at once.
class LobbyService {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  /// A lobby whose host sent no heartbeat for this long is gone.
  static constexpr std::chrono::seconds kExpiry{30};

  /// Lobbies timed by `clock` (the steady clock unless a test drives its own).
  explicit LobbyService(Clock clock = std::chrono::steady_clock::now);

  /// Puts `playerId` into the oldest open public lobby that has room and that it is not in yet.
  LobbyOutcome QuickJoin(const std::string& playerId);
  /// Creates a lobby hosted by `hostId`, who is its first player.
  LobbyOutcome Create(const std::string& hostId, const LobbyCreateRequest& request);
  /// Keeps the lobby alive for another expiry period; only its host may.
  LobbyOutcome Heartbeat(const std::string& lobbyId, const std::string& callerId);
  /// Takes `playerId` out of the lobby: the host may remove anyone, a player only themself.
  /// The host's place passes to the next player; the last one out deletes the lobby.
  LobbyOutcome RemovePlayer(const std::string& lobbyId, const std::string& callerId, const std::string& playerId);
  /// Deletes the lobby; only its host may.
  LobbyOutcome Delete(const std::string& lobbyId, const std::string& callerId);
  /// The lobby as `callerId` may see it.
  LobbyOutcome Get(const std::string& lobbyId, const std::string& callerId);

 private:
  /// Drops every lobby whose heartbeat is older than the expiry period. Needs the lock.
  void DropExpired();
  /// The live lobby with `lobbyId`, or null. Needs the lock.
  Lobby* Find(const std::string& lobbyId);
  /// `lobby` without the data entries that `callerId` may not read.
  static Lobby ViewFor(const Lobby& lobby, const std::string& callerId);
  static LobbyOutcome Refuse(LobbyRefusal refusal, std::string message);

  Clock clock_;                  // time of heartbeats and expiry
  std::mutex mutex_;             // guards lobbies_
  std::vector<Lobby> lobbies_;   // live lobbies, oldest first
};

}  // namespace services
