/*
 * Translates between HTTP and the lobby service. Handlers take the lobby id from the path and the
 * acting player from request.playerId, call lobbies_, and hand the outcome to Answer, which
 * returns JSON or throws the matching ApiError. ParseCreate turns a creation body into a
 * LobbyCreateRequest before the service sees it. Who may do what is decided in the service, whose
 * refusals are only mapped to errors here.
 */
#include "server/lobby/LobbyModule.h"

#include "server/ApiError.h"
#include "server/ServerOptions.h"

namespace services {
namespace {

// Exactly 32 lowercase hex digits, so a word such as "quickjoin" can never be taken for a lobby
// id.
constexpr const char* kLobby = R"(/api/lobbies/([0-9a-f]{32}))";

const char* VisibilityName(LobbyVisibility visibility) {
  switch (visibility) {
    case LobbyVisibility::Public: return "public";
    case LobbyVisibility::Member: return "member";
    case LobbyVisibility::Private: return "private";
  }
  return "public";
}

// An entry without "visibility" is public. A value of another type, such as 1, equals none of the
// names and ends in the same error as an unknown word.
LobbyVisibility ParseVisibility(const nlohmann::json& entry) {
  auto it = entry.find("visibility");
  if (it == entry.end()) return LobbyVisibility::Public;
  if (*it == "public") return LobbyVisibility::Public;
  if (*it == "member") return LobbyVisibility::Member;
  if (*it == "private") return LobbyVisibility::Private;
  throw ApiError::BadRequest("a data entry's \"visibility\" is \"public\", \"member\" or \"private\"");
}

}  // namespace

LobbyModule::LobbyModule(ServiceContext& context) : lobbies_(context.options.steadyClock) {}

void LobbyModule::AddRoutes(Router& router) {
  router.Post("/api/lobbies/quickjoin", Access::Player,
              [this](const ApiRequest& request) { return Answer(lobbies_.QuickJoin(request.playerId)); });
  router.Post("/api/lobbies", Access::Player, [this](const ApiRequest& request) {
    return Answer(lobbies_.Create(request.playerId, ParseCreate(request.body)));
  });
  router.Get(kLobby, Access::Player, [this](const ApiRequest& request) {
    return Answer(lobbies_.Get(request.params.at(0), request.playerId));
  });
  router.Post(std::string(kLobby) + "/heartbeat", Access::Player, [this](const ApiRequest& request) {
    // Answer is called for the error it throws on a refusal; its JSON is dropped, and a successful
    // heartbeat returns an empty object.
    Answer(lobbies_.Heartbeat(request.params.at(0), request.playerId));
    return nlohmann::json::object();
  });
  router.Delete(std::string(kLobby) + "/players/([0-9a-f]{32})", Access::Player, [this](const ApiRequest& request) {
    // The arguments are the lobby, the player who asks and the player to remove. The last two may
    // differ, so swapping them would remove the wrong one.
    return Answer(lobbies_.RemovePlayer(request.params.at(0), request.playerId, request.params.at(1)));
  });
  router.Delete(kLobby, Access::Player, [this](const ApiRequest& request) {
    return Answer(lobbies_.Delete(request.params.at(0), request.playerId));
  });
}

// Writes out every data entry it is given, with its visibility as a label. Entries that the asking
// player may not read must therefore be gone from the lobby before it gets here.
nlohmann::json LobbyModule::ToJson(const Lobby& lobby) {
  nlohmann::json data = nlohmann::json::object();
  for (const auto& [key, entry] : lobby.data) {
    data[key] = {{"value", entry.value}, {"visibility", VisibilityName(entry.visibility)}};
  }
  nlohmann::json players = nlohmann::json::array();
  for (const auto& id : lobby.players) players.push_back({{"id", id}});
  return {{"id", lobby.id},           {"name", lobby.name},   {"hostId", lobby.hostId},
          {"maxPlayers", lobby.maxPlayers}, {"isPrivate", lobby.isPrivate}, {"data", data},
          {"players", players}};
}

// Checks JSON types and the range of maxPlayers, and throws a bad request at the first mismatch.
// The limits on name length, key length and entry count are not tested here. Unknown fields are
// ignored.
LobbyCreateRequest LobbyModule::ParseCreate(const nlohmann::json& body) {
  if (!body.is_object()) throw ApiError::BadRequest("the body must be a JSON object");
  LobbyCreateRequest request;
  auto name = body.find("name");
  auto maxPlayers = body.find("maxPlayers");
  if (name == body.end() || !name->is_string()) throw ApiError::BadRequest("\"name\" must be a string");
  // The integer test comes first, so 4.0 and "4" are refused. The range is checked on the JSON
  // value before get<int>, so a number too big for int, such as 5000000000, is rejected and never
  // narrowed.
  if (maxPlayers == body.end() || !maxPlayers->is_number_integer() || *maxPlayers < 1 || *maxPlayers > 100) {
    throw ApiError::BadRequest("\"maxPlayers\" must be an integer from 1 to 100");
  }
  request.name = *name;
  request.maxPlayers = maxPlayers->get<int>();
  if (auto isPrivate = body.find("isPrivate"); isPrivate != body.end()) {
    if (!isPrivate->is_boolean()) throw ApiError::BadRequest("\"isPrivate\" must be true or false");
    request.isPrivate = *isPrivate;
  }
  if (auto data = body.find("data"); data != body.end()) {
    if (!data->is_object()) throw ApiError::BadRequest("\"data\" must be an object of entries");
    for (const auto& [key, entry] : data->items()) {
      auto value = entry.is_object() ? entry.find("value") : entry.end();
      // The object test comes first, so for an entry such as "x" or 5 the iterator is never
      // dereferenced.
      if (!entry.is_object() || value == entry.end() || !value->is_string()) {
        throw ApiError::BadRequest("a data entry must be an object with a string \"value\"");
      }
      request.data[key] = {*value, ParseVisibility(entry)};
    }
  }
  return request;
}

// Success without a lobby to show becomes an empty object. Past that line the outcome must carry a
// refusal, because it is dereferenced unchecked.
nlohmann::json LobbyModule::Answer(const LobbyOutcome& outcome) {
  if (outcome.ok()) return outcome.lobby ? ToJson(*outcome.lobby) : nlohmann::json::object();
  switch (*outcome.refusal) {
    case LobbyRefusal::NotFound: throw ApiError::NotFound(outcome.message);
    // Also a 404, but with its own code, so a client can tell that no lobby was open from a lobby
    // id that was not found.
    case LobbyRefusal::NoOpenLobby: throw ApiError(404, "no_open_lobby", outcome.message);
    case LobbyRefusal::Forbidden: throw ApiError::Forbidden(outcome.message);
    case LobbyRefusal::Invalid: throw ApiError::BadRequest(outcome.message);
  }
  // Reached only if the refusal holds a value outside the four cases; it is then reported as a bad
  // request.
  throw ApiError::BadRequest(outcome.message);
}

}  // namespace services
