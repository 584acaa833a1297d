/*
 * Builds one instance of each services module and hands their ownership to the caller in a vector.
 * ServicesServer::Start calls AddRoutes on them in that order, so a line's place here decides when
 * its routes are registered. TimeService needs nothing shared and takes no context.
 */
#include "server/ServiceModules.h"

#include "server/auth/AuthService.h"
#include "server/database/RealtimeDatabase.h"
#include "server/leaderboard/LeaderboardService.h"
#include "server/lobby/LobbyModule.h"
#include "server/relay/RelayModule.h"
#include "server/time/TimeService.h"

namespace services {

std::vector<std::unique_ptr<ServiceModule>> MakeServiceModules(ServiceContext& context) {
  std::vector<std::unique_ptr<ServiceModule>> modules;
  // One line per module; add a new module on its own line.
  modules.push_back(std::make_unique<TimeService>());
  modules.push_back(std::make_unique<AuthService>(context));
  modules.push_back(std::make_unique<LeaderboardService>(context));
  modules.push_back(std::make_unique<RealtimeDatabase>(context));
  modules.push_back(std::make_unique<LobbyModule>(context));
  modules.push_back(std::make_unique<RelayModule>(context));
  return modules;
}

}  // namespace services
