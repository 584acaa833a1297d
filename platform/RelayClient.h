#pragma once
// The relay service for the signed-in player: allocations and joining them by code.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/RelayTransport.h"
#include "platform/ServicesConnection.h"

namespace platform {

/// An allocation as one member holds it: what to show, and how to reach the relay.
struct RelayAllocation {
  std::string allocationId;        // 32 hex digits
  std::string joinCode;            // what other players join with
  int maxConnections = 0;          // members besides the creator
  std::uint32_t hostMemberId = 0;  // the creator's member id
  std::string connectionType;      // "dtls": every datagram sealed with the member's key
  RelayEndpoint endpoint;          // address, member id and key for RelayTransport::Connect
};

/// Relay calls through a signed-in connection. Blocking; safe from several threads.
class RelayClient {
 public:
  /// Calls through `connection`, which carries the player's session.
  explicit RelayClient(ServicesConnection& connection);

  /// A new allocation for `maxConnections` other members, with the player as its first member.
  std::optional<RelayAllocation> CreateAllocation(int maxConnections, ServicesResult* result = nullptr);
  /// Joins the allocation with `joinCode`; nothing (`result`'s code "unknown_join_code") for a code
  /// that no live allocation has.
  std::optional<RelayAllocation> JoinAllocation(const std::string& joinCode, ServicesResult* result = nullptr);

  /// The host part of an https:// address ("" when it has none).
  static std::string HostOf(const std::string& url);

 private:
  std::optional<RelayAllocation> Allocation(ServicesResult reply, ServicesResult* result) const;

  ServicesConnection& connection_;
};

}  // namespace platform
