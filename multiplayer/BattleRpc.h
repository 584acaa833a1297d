#pragma once
// Sending and taking the networked battle's calls on a component of a networked object.
#include <span>
#include <tuple>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/NetworkObject.h"

/// The glue between a battle component and its networked object: a call type of
/// multiplayer/BattleMessages.h is sent in its direction and taken with its payload decoded.
class BattleRpc {
 public:
  /// The networked object of `target`'s own object (calls are routed by its components), or null.
  static platform::NetworkObject* ObjectOf(const engine::Component& target) {
    return target.GetComponent<platform::NetworkObject>();
  }

  /// Sends `Call` with `values` to `target` in the call's direction; false (logged) when the
  /// object is not networked or the framework refused it.
  template <class Call, class... Values>
  static bool Send(const engine::Component& target, const Values&... values) {
    platform::NetworkObject* object = ObjectOf(target);
    if (!object) {
      engine::Debug::LogError("Network: {} not sent: {} is not networked", Call::kName, target.gameObject().name());
      return false;
    }
    const auto payload = Call::Payload(values...);
    if constexpr (Call::kDirection == platform::RpcDirection::ToHost)
      return object->SendServerRpc(target, Call::kId, payload);
    else
      return object->SendClientRpc(target, Call::kId, payload);
  }

  /// Lets `target` take `Call`: `body` runs with the decoded fields and then the sender; a payload
  /// that does not decode is dropped and logged.
  template <class Call, class Body>
  static void Take(engine::Component& target, Body body) {
    platform::NetworkObject* object = ObjectOf(target);
    if (!object) {
      engine::Debug::LogError("Network: {} cannot take {}: it is not networked", target.gameObject().name(), Call::kName);
      return;
    }
    object->SetRpcHandler(target, Call::kId, Call::kDirection,
                          [body](std::span<const std::uint8_t> payload, std::uint32_t sender) {
                            const auto call = Call::Decode(payload);
                            if (!call) {
                              engine::Debug::LogWarning("Network: dropped a malformed {} from device {}", Call::kName,
                                                        sender);
                              return;
                            }
                            std::apply([&](const auto&... fields) { body(fields..., sender); }, call->values);
                          });
  }
};
