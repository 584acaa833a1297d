/*
 * Turns the two relay requests into calls on the allocations, and their outcomes into JSON grants
 * or HTTP errors. Each route checks the shape of its request, leaves the decision to the
 * allocations and passes the outcome through Answer, which returns the grant or throws. Game
 * traffic does not pass through these routes: the grant carries the host, port and key with which
 * the player then goes to the UDP relay.
 */
#include "server/relay/RelayModule.h"

#include "server/ApiError.h"
#include "server/ServerOptions.h"

namespace services {

using platform::RelayDatagram;

RelayModule::RelayModule(ServiceContext& context)
    : publicHost_(context.options.hostName),
      allocations_(context.options.steadyClock),
      relay_(std::make_unique<RelayServer>(allocations_, context.options.bindAddress,
                                           static_cast<std::uint16_t>(context.options.relayPort))) {}

void RelayModule::AddRoutes(Router& router) {
  router.Post("/api/relay/allocations", Access::Player, [this](const ApiRequest& request) {
    const auto& body = request.body;
    const auto connections = body.is_object() ? body.find("maxConnections") : body.end();
    // The range is tested on the JSON number before get<int>() narrows it, so 4294967297 is
    // refused instead of wrapping to 1.
    if (!body.is_object() || connections == body.end() || !connections->is_number_integer() || *connections < 1 ||
        *connections > RelayAllocations::kMaxConnections) {
      throw ApiError::BadRequest("\"maxConnections\" must be an integer from 1 to 100");
    }
    return Answer(allocations_.Create(request.playerId, connections->get<int>()));
  });
  router.Post("/api/relay/join", Access::Player, [this](const ApiRequest& request) {
    const std::string& code = request.String("joinCode");
    if (code.size() > 32) throw ApiError::BadRequest("\"joinCode\" is too long");
    return Answer(allocations_.Join(request.playerId, code));
  });
}

// The port is asked of the running relay, not of the options, because a configured port of 0 lets
// the system pick one.
nlohmann::json RelayModule::ToJson(const RelayGrant& grant) const {
  return {{"allocationId", RelayDatagram::Hex(grant.allocationId)},
          {"joinCode", grant.joinCode},
          {"maxConnections", grant.maxConnections},
          {"memberId", grant.memberId},
          {"hostMemberId", grant.hostMemberId},
          {"key", RelayDatagram::Hex(grant.key)},
          {"connectionType", "dtls"},
          {"relay", {{"host", publicHost_}, {"port", relay_->port()}}}};
}

nlohmann::json RelayModule::Answer(const RelayOutcome& outcome) const {
  if (outcome.ok()) return ToJson(*outcome.grant);
  switch (*outcome.refusal) {
    case RelayRefusal::UnknownCode: throw ApiError(404, "unknown_join_code", outcome.message);
    case RelayRefusal::Full: throw ApiError(409, "allocation_full", outcome.message);
    case RelayRefusal::Invalid: throw ApiError::BadRequest(outcome.message);
  }
  // Each listed refusal has thrown by now; this covers a value outside the enum.
  throw ApiError::BadRequest(outcome.message);
}

}  // namespace services
