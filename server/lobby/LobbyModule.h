#pragma once
// The lobby's routes: quick join, create, heartbeat, remove a player, delete and read.
#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/lobby/LobbyService.h"

namespace services {

/// The lobby service on the HTTPS API; the caller is always the signed-in player.
class LobbyModule : public ServiceModule {
 public:
  /// Lobbies in memory, timed by the options' steady clock.
  explicit LobbyModule(ServiceContext& context);

  void AddRoutes(Router& router) override;

  /// `lobby` as the API answers it.
  static nlohmann::json ToJson(const Lobby& lobby);
  /// The create request in `body`; throws ApiError 400 when a member is missing or of the wrong type.
  static LobbyCreateRequest ParseCreate(const nlohmann::json& body);

 private:
  /// The answer of `outcome`: the lobby's JSON (an empty object without one), or ApiError.
  static nlohmann::json Answer(const LobbyOutcome& outcome);

  LobbyService lobbies_;
};

}  // namespace services
