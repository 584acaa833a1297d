#pragma once
// Anonymous sign-in by installation credential, session tokens and the players' names.
#include <string>

#include "server/ServiceModule.h"

namespace services {

/// The players' identities.
///  POST /api/auth/anonymous {"credential"}   public: {"playerId", "playerName", "token", "expiresIn"}
///  POST /api/backend/anonymous {"credential"} public: {"userId", "token", "expiresIn"}
///  GET  /api/auth/player                     player: {"playerId", "playerName"}
///  POST /api/auth/name {"name"}              player: {"playerName": "<name>#<four digits>"}
/// A credential is 64 lower-case hex digits (a random secret of the installation); the server
/// keeps only its SHA-256. The first sign-in with a credential makes a player, later ones find it.
class AuthService final : public ServiceModule {
 public:
  explicit AuthService(ServiceContext& context);
  void AddRoutes(Router& router) override;

  /// The stored name of `playerId` ("" when it has none or is unknown).
  static std::string PlayerName(Storage& storage, const std::string& playerId);

 private:
  struct Player {
    std::string id;
    nlohmann::json record;  // {"name", "backendUserId"}
  };
  Player SignIn(const ApiRequest& request);
  nlohmann::json SetName(const ApiRequest& request);

  ServiceContext context_;  // a copy: it holds only references
};

}  // namespace services
