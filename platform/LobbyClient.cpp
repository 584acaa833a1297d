/*
 * Maps lobby operations onto service calls under /api/lobbies. Replies that carry a lobby go
 * through Lobby, which reads them with FromJson; those that only succeed or fail go through Done.
 * The client holds nothing but a reference to the connection, which must outlive it, and a
 * returned LobbyInfo is a snapshot that later calls do not update.
 */
#include "platform/LobbyClient.h"

#include "platform/ServicesAnswer.h"

namespace platform {
namespace {

// Each field read here is required: at() throws when one is missing, and a value of the wrong type
// throws on conversion.
LobbyInfo FromJson(const nlohmann::json& json) {
  LobbyInfo lobby;
  lobby.id = json.at("id");
  lobby.name = json.at("name");
  lobby.hostId = json.at("hostId");
  lobby.maxPlayers = json.at("maxPlayers");
  lobby.isPrivate = json.at("isPrivate");
  // The "public" default of LobbyData does not apply here: an entry without a visibility makes the
  // whole answer unreadable.
  for (const auto& [key, entry] : json.at("data").items()) lobby.data[key] = {entry.at("value"), entry.at("visibility")};
  for (const auto& player : json.at("players")) lobby.playerIds.push_back(player.at("id"));
  return lobby;
}

std::string LobbyPath(const std::string& lobbyId) { return "/api/lobbies/" + ServicesConnection::Escape(lobbyId); }

}  // namespace

LobbyClient::LobbyClient(ServicesConnection& connection) : connection_(connection) {}

std::optional<LobbyInfo> LobbyClient::QuickJoin(ServicesResult* result) {
  return Lobby(connection_.Call("POST", "/api/lobbies/quickjoin", nlohmann::json::object()), result);
}

std::optional<LobbyInfo> LobbyClient::Create(const LobbyOptions& options, ServicesResult* result) {
  // Starts as an object so that a lobby without entries sends {} and not null.
  nlohmann::json data = nlohmann::json::object();
  // A braced list of pairs that start with strings becomes a JSON object, the same {"value",
  // "visibility"} shape that FromJson reads back.
  for (const auto& [key, entry] : options.data) data[key] = {{"value", entry.value}, {"visibility", entry.visibility}};
  const nlohmann::json body{{"name", options.name},
                            {"maxPlayers", options.maxPlayers},
                            {"isPrivate", options.isPrivate},
                            {"data", data}};
  return Lobby(connection_.Call("POST", "/api/lobbies", body), result);
}

bool LobbyClient::Heartbeat(const std::string& lobbyId, ServicesResult* result) {
  return Done(connection_.Call("POST", LobbyPath(lobbyId) + "/heartbeat", nlohmann::json::object()), result);
}

bool LobbyClient::RemovePlayer(const std::string& lobbyId, const std::string& playerId, ServicesResult* result) {
  return Done(connection_.Call("DELETE", LobbyPath(lobbyId) + "/players/" + ServicesConnection::Escape(playerId)),
              result);
}

bool LobbyClient::Delete(const std::string& lobbyId, ServicesResult* result) {
  return Done(connection_.Call("DELETE", LobbyPath(lobbyId)), result);
}

std::optional<LobbyInfo> LobbyClient::Get(const std::string& lobbyId, ServicesResult* result) {
  return Lobby(connection_.Call("GET", LobbyPath(lobbyId)), result);
}

std::optional<LobbyInfo> LobbyClient::Lobby(ServicesResult reply, ServicesResult* result) {
  return ReadServicesAnswer<LobbyInfo>(std::move(reply), result, "the lobby service's answer is not a lobby", FromJson);
}

bool LobbyClient::Done(ServicesResult reply, ServicesResult* result) {
  // Taken before the move, after which the contents of reply can no longer be relied on.
  const bool ok = reply.ok;
  if (result) *result = std::move(reply);
  return ok;
}

}  // namespace platform
