/*
 * Signs installations in and manages the players' names. Two stored documents make an identity: a
 * link from the credential's digest to a player id, and the player's record under that id. Both
 * sign-in routes go through SignIn and then issue a session token; the Access::Player routes work
 * on the player id that the request carries. Apart from the tokens in Sessions, all state is in
 * the storage.
 */
#include "server/auth/AuthService.h"

#include <spdlog/spdlog.h>

#include "server/ApiError.h"
#include "server/Secrets.h"
#include "server/Storage.h"
#include "server/auth/Sessions.h"
#include "server/auth/PlayerName.h"

namespace services {

namespace {
constexpr const char* kPlayers = "players";              // player id → {"name", "backendUserId"}
constexpr const char* kInstallations = "installations";  // SHA-256 of a credential → {"playerId"}
}  // namespace

AuthService::AuthService(ServiceContext& context) : context_(context) {}

void AuthService::AddRoutes(Router& router) {
  router.Post("/api/auth/anonymous", Access::Public, [this](const ApiRequest& request) {
    Player player = SignIn(request);
    return nlohmann::json{{"playerId", player.id},
                          {"playerName", player.record.value("name", "")},
                          {"token", context_.sessions.Issue(player.id)},
                          {"expiresIn", context_.sessions.lifetime().count()}};
  });
  // The same credential leads to the same player as in the route above; only the id reported
  // differs, here the record's backendUserId.
  router.Post("/api/backend/anonymous", Access::Public, [this](const ApiRequest& request) {
    Player player = SignIn(request);
    return nlohmann::json{{"userId", player.record.at("backendUserId")},
                          {"token", context_.sessions.Issue(player.id)},
                          {"expiresIn", context_.sessions.lifetime().count()}};
  });
  router.Get("/api/auth/player", Access::Player, [this](const ApiRequest& request) {
    return nlohmann::json{{"playerId", request.playerId},
                          {"playerName", PlayerName(context_.storage, request.playerId)}};
  });
  router.Post("/api/auth/name", Access::Player, [this](const ApiRequest& request) { return SetName(request); });
}

AuthService::Player AuthService::SignIn(const ApiRequest& request) {
  const std::string& credential = request.String("credential");
  // Taking lower case only gives each credential one spelling; the same digits in upper case would
  // hash to another digest and so to another player.
  if (!Secrets::IsHex(credential, 64))
    throw ApiError::BadRequest("the credential must be 64 lower-case hex digits");
  const std::string digest = Secrets::Sha256Hex(credential);
  Storage& storage = context_.storage;
  // The second pass is for the loser of a race: its Insert failed because the link exists by then,
  // so Get finds the winner's player.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto known = storage.Get(kInstallations, digest)) {
      std::string id = nlohmann::json::parse(*known).at("playerId");
      auto record = storage.Get(kPlayers, id);
      // The player is stored before its link, so a link without a player means damaged data. It is
      // reported as an error and not mended with a new player.
      if (!record) throw std::runtime_error("the installation's player " + id + " is missing");
      return Player{id, nlohmann::json::parse(*record)};
    }
    // A new installation: its player first, then the link, which only one of two racing sign-ins wins.
    Player player{Secrets::RandomHex(16), {{"name", ""}, {"backendUserId", Secrets::RandomHex(14)}}};
    storage.Put(kPlayers, player.id, player.record.dump());
    if (storage.Insert(kInstallations, digest, nlohmann::json{{"playerId", player.id}}.dump())) {
      spdlog::info("services: new player {} from {}", player.id, request.client);
      return player;
    }
    // No link names this player, so it would stay in the storage unused.
    storage.Remove(kPlayers, player.id);
  }
  throw std::runtime_error("the installation's sign-in lost a race twice");
}

nlohmann::json AuthService::SetName(const ApiRequest& request) {
  std::string problem;
  std::string name = PlayerName::Checked(request.String("name"), &problem);
  // An empty result can only mean a refusal, as Checked refuses the empty name too.
  if (name.empty()) throw ApiError::BadRequest(problem);
  Storage& storage = context_.storage;
  auto stored = storage.Get(kPlayers, request.playerId);
  if (!stored) throw ApiError::NotFound("no such player");
  nlohmann::json record = nlohmann::json::parse(*stored);
  // Room for "#", four digits and the final zero. The digits are padded, so a draw of 42 gives
  // "#0042".
  char digits[8];
  std::snprintf(digits, sizeof digits, "#%04u", Secrets::RandomBelow(10000));
  // Only the name changes; the record is written back whole, which keeps backendUserId.
  record["name"] = name + digits;
  storage.Put(kPlayers, request.playerId, record.dump());
  return {{"playerName", record["name"]}};
}

std::string AuthService::PlayerName(Storage& storage, const std::string& playerId) {
  auto stored = storage.Get(kPlayers, playerId);
  // An unknown player is no error here, unlike in SetName: callers get an empty name.
  if (!stored) return "";
  return nlohmann::json::parse(*stored).value("name", "");
}

}  // namespace services
