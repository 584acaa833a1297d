/*
 * Keeps game lobbies in one in-memory vector behind a single mutex and answers each operation with
 * a lobby, a refusal or an empty success. The public operations take the lock and first drop
 * lobbies whose host has gone quiet, so the rest of the call sees only live ones; Create checks
 * its request before locking. The private helpers that read the vector take no lock and rely on
 * the caller's. Lobbies handed back are copies, cut down to the data the caller may read, so no
 * pointer into the vector leaves the class.
 */
#include "server/lobby/LobbyService.h"

#include <algorithm>
#include <utility>

#include <sodium.h>

namespace services {
namespace {

// CheckRequest's messages spell these limits out, so a changed limit needs its message changed
// too. Sizes count bytes, not letters: a name of two-byte UTF-8 letters is full after 50 of them.
constexpr std::size_t kMaxNameBytes = 100;
constexpr int kMaxPlayers = 100;
constexpr std::size_t kMaxDataEntries = 20;
constexpr std::size_t kMaxKeyBytes = 64;
constexpr std::size_t kMaxValueBytes = 2048;

// 16 random bytes as hex: a lobby id nobody can guess.
std::string NewLobbyId() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // 16 bytes give 32 hex digits; the 33rd char holds the terminating zero that sodium_bin2hex
  // writes.
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

bool Contains(const std::vector<std::string>& players, const std::string& playerId) {
  return std::find(players.begin(), players.end(), playerId) != players.end();
}

// What is wrong with the request, or empty.
std::string CheckRequest(const LobbyCreateRequest& request) {
  if (request.name.empty() || request.name.size() > kMaxNameBytes) return "the name must have 1 to 100 bytes";
  if (request.maxPlayers < 1 || request.maxPlayers > kMaxPlayers) return "maxPlayers must be 1 to 100";
  if (request.data.size() > kMaxDataEntries) return "a lobby holds at most 20 data entries";
  for (const auto& [key, entry] : request.data) {
    if (key.empty() || key.size() > kMaxKeyBytes) return "a data key must have 1 to 64 bytes";
    if (entry.value.size() > kMaxValueBytes) return "a data value must have at most 2048 bytes";
  }
  return {};
}

}  // namespace

LobbyService::LobbyService(Clock clock) : clock_(std::move(clock)) {
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure. It has to succeed before lobby ids are drawn.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

LobbyOutcome LobbyService::QuickJoin(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  DropExpired();
  // New lobbies go to the back and erasing keeps the order, so the first match is the oldest. A
  // player already in an open lobby is passed over there and may land in the next one.
  for (Lobby& lobby : lobbies_) {
    const bool open = !lobby.isPrivate && static_cast<int>(lobby.players.size()) < lobby.maxPlayers;
    if (!open || Contains(lobby.players, playerId)) continue;
    lobby.players.push_back(playerId);
    return {ViewFor(lobby, playerId), std::nullopt, {}};
  }
  return Refuse(LobbyRefusal::NoOpenLobby, "no open lobby to join");
}

LobbyOutcome LobbyService::Create(const std::string& hostId, const LobbyCreateRequest& request) {
  if (std::string problem = CheckRequest(request); !problem.empty()) return Refuse(LobbyRefusal::Invalid, problem);
  std::lock_guard lock(mutex_);
  DropExpired();
  Lobby lobby;
  lobby.id = NewLobbyId();
  lobby.name = request.name;
  lobby.hostId = hostId;
  lobby.maxPlayers = request.maxPlayers;
  lobby.isPrivate = request.isPrivate;
  lobby.data = request.data;
  // The host takes a place: with maxPlayers 1 the lobby is full from the start and quick join
  // skips it (1 < 1 is false).
  lobby.players = {hostId};
  lobby.lastHeartbeat = clock_();
  // The list gets a copy because the local lobby is moved into the answer next. The host may read
  // every entry, so ViewFor is not needed here.
  lobbies_.push_back(lobby);
  return {std::move(lobby), std::nullopt, {}};
}

LobbyOutcome LobbyService::Heartbeat(const std::string& lobbyId, const std::string& callerId) {
  std::lock_guard lock(mutex_);
  DropExpired();
  Lobby* lobby = Find(lobbyId);
  if (lobby == nullptr) return Refuse(LobbyRefusal::NotFound, "no such lobby");
  if (lobby->hostId != callerId) return Refuse(LobbyRefusal::Forbidden, "only the host keeps a lobby alive");
  // The sweep has already run: a heartbeat 29 seconds after the last one counts, one after 30
  // seconds finds no lobby.
  lobby->lastHeartbeat = clock_();
  return {ViewFor(*lobby, callerId), std::nullopt, {}};
}

LobbyOutcome LobbyService::RemovePlayer(const std::string& lobbyId, const std::string& callerId,
                                        const std::string& playerId) {
  std::lock_guard lock(mutex_);
  DropExpired();
  Lobby* lobby = Find(lobbyId);
  if (lobby == nullptr) return Refuse(LobbyRefusal::NotFound, "no such lobby");
  if (callerId != playerId && callerId != lobby->hostId) {
    return Refuse(LobbyRefusal::Forbidden, "only the host removes other players");
  }
  auto member = std::find(lobby->players.begin(), lobby->players.end(), playerId);
  if (member == lobby->players.end()) return Refuse(LobbyRefusal::NotFound, "the player is not in the lobby");
  lobby->players.erase(member);
  if (lobby->players.empty()) {
    // `lobby` points into the vector being erased from, so the predicate compares ids and the
    // pointer is not used afterwards.
    std::erase_if(lobbies_, [&](const Lobby& l) { return l.id == lobbyId; });
    return {};
  }
  // Players stand in the order they joined, so the longest-standing one takes over. lastHeartbeat
  // is not renewed: the new host has only what is left of the running period.
  if (lobby->hostId == playerId) lobby->hostId = lobby->players.front();
  // Someone who left gets a success without a lobby; a host who removed another player gets the
  // updated view.
  if (callerId == playerId) return {};
  return {ViewFor(*lobby, callerId), std::nullopt, {}};
}

LobbyOutcome LobbyService::Delete(const std::string& lobbyId, const std::string& callerId) {
  std::lock_guard lock(mutex_);
  DropExpired();
  Lobby* lobby = Find(lobbyId);
  if (lobby == nullptr) return Refuse(LobbyRefusal::NotFound, "no such lobby");
  if (lobby->hostId != callerId) return Refuse(LobbyRefusal::Forbidden, "only the host deletes a lobby");
  std::erase_if(lobbies_, [&](const Lobby& l) { return l.id == lobbyId; });
  return {};
}

LobbyOutcome LobbyService::Get(const std::string& lobbyId, const std::string& callerId) {
  std::lock_guard lock(mutex_);
  DropExpired();
  Lobby* lobby = Find(lobbyId);
  if (lobby == nullptr) return Refuse(LobbyRefusal::NotFound, "no such lobby");
  // The same answer as for an unknown id, so this reply does not tell an outsider that the private
  // lobby exists.
  if (lobby->isPrivate && !Contains(lobby->players, callerId)) return Refuse(LobbyRefusal::NotFound, "no such lobby");
  return {ViewFor(*lobby, callerId), std::nullopt, {}};
}

void LobbyService::DropExpired() {
  const auto now = clock_();
  std::erase_if(lobbies_, [&](const Lobby& lobby) { return now - lobby.lastHeartbeat >= kExpiry; });
}

// The pointer holds only until lobbies_ next grows or shrinks, and only under the lock.
Lobby* LobbyService::Find(const std::string& lobbyId) {
  auto found = std::find_if(lobbies_.begin(), lobbies_.end(), [&](const Lobby& l) { return l.id == lobbyId; });
  return found == lobbies_.end() ? nullptr : &*found;
}

Lobby LobbyService::ViewFor(const Lobby& lobby, const std::string& callerId) {
  Lobby view = lobby;
  const bool host = lobby.hostId == callerId;
  const bool member = Contains(lobby.players, callerId);
  // Trims the copy, never the stored lobby. A member who is not the host keeps Public and Member
  // entries and loses Private ones; an outsider keeps only Public.
  std::erase_if(view.data, [&](const auto& item) {
    switch (item.second.visibility) {
      case LobbyVisibility::Public: return false;
      case LobbyVisibility::Member: return !member;
      case LobbyVisibility::Private: return !host;
    }
    // Reached only by a value outside the enum, whose entry is then withheld.
    return true;
  });
  return view;
}

LobbyOutcome LobbyService::Refuse(LobbyRefusal refusal, std::string message) {
  return {std::nullopt, refusal, std::move(message)};
}

}  // namespace services
