#pragma once
// A networked object: an engine object that exists on every device of a networked game, with
// one owner, and whose components take remote calls.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <utility>

#include "engine/Component.h"
#include "platform/RpcDirection.h"

namespace platform {

class NetworkManager;

/// Marks the root of a networked object. The network manager gives it its id and owner when it
/// spawns it (or registers it as a scene object) and forgets it when it goes.
class NetworkObject : public engine::Component {
 public:
  /// The body of a received call: its payload and the device that sent it.
  using Handler = std::function<void(std::span<const std::uint8_t> payload, std::uint32_t sender)>;

  /// The id every device knows the object by (0 while not spawned).
  std::uint32_t NetworkObjectId() const { return id_; }
  /// The device that owns it.
  std::uint32_t OwnerClientId() const { return owner_; }
  /// True when this device owns it.
  bool IsOwner() const;
  /// True while the object is part of a running networked game.
  bool IsSpawned() const { return manager_ != nullptr; }
  /// The manager of its networked game (null while not spawned).
  NetworkManager* manager() const { return manager_; }

  /// Lets `target`, a component of this object, take the call `messageId` sent `direction`.
  void SetRpcHandler(const engine::Component& target, std::uint32_t messageId, RpcDirection direction, Handler handler);
  /// Sends the to-host call `messageId` to `target`: only the owner may; on the host it runs at once.
  bool SendServerRpc(const engine::Component& target, std::uint32_t messageId, std::span<const std::uint8_t> payload);
  /// Sends the all-bound call `messageId` to `target` on every device: only the host may.
  bool SendClientRpc(const engine::Component& target, std::uint32_t messageId, std::span<const std::uint8_t> payload);
  /// Host only: hands the object to `clientId`.
  bool ChangeOwnership(std::uint32_t clientId);
  /// Host only: takes the object out of the game on every device and destroys it.
  bool Despawn();

  void OnDestroy() override;

 private:
  friend class NetworkManager;
  struct Route {
    RpcDirection direction;  // who may send it
    Handler handler;         // its body
  };

  /// The index of `target` among the object's components, or -1 when it is not one of them.
  int IndexOf(const engine::Component& target) const;
  /// As IndexOf, and -1 (logged) while the object is not in a running game.
  int SendableIndexOf(const engine::Component& target, std::uint32_t messageId) const;

  NetworkManager* manager_ = nullptr;  // the running game it belongs to
  std::uint32_t id_ = 0;               // the id every device knows it by
  std::uint32_t owner_ = 0;            // the owning device
  std::map<std::pair<int, std::uint32_t>, Route> routes_;  // by component index and message id
};

}  // namespace platform
