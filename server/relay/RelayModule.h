#pragma once
// The relay's routes (create an allocation, join one by code) and the relay itself.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ServiceModule.h"
#include "server/relay/RelayAllocations.h"
#include "server/relay/RelayServer.h"

namespace services {

/// Allocations on the HTTPS API and the ENet relay on the UDP port of the server's options.
class RelayModule : public ServiceModule {
 public:
  /// Starts the relay on the options' bind address and relay port; throws when it cannot listen.
  explicit RelayModule(ServiceContext& context);

  void AddRoutes(Router& router) override;

  /// The relay (its port and counters).
  const RelayServer& relay() const { return *relay_; }

 private:
  /// `grant` as the API answers it: everything a member needs to reach the relay ("dtls").
  nlohmann::json ToJson(const RelayGrant& grant) const;
  /// The answer of `outcome`, or ApiError.
  nlohmann::json Answer(const RelayOutcome& outcome) const;

  std::string publicHost_;              // the host name that games reach the relay by ("" : the API's)
  RelayAllocations allocations_;
  std::unique_ptr<RelayServer> relay_;  // after allocations_: it reads them until it stops
};

}  // namespace services
