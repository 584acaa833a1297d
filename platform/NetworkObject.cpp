/*
 * Sends a component's remote calls and checks on this device who may make them: the owner for
 * calls to the host, the host for calls to every device. A call is addressed by the component's
 * index and a message id, the same pair that keys the handlers. Past these checks the work is the
 * manager's, and its pointer is null while the object is not spawned, so it is tested before use.
 */
#include "platform/NetworkObject.h"

#include "engine/Log.h"
#include "platform/NetworkManager.h"

namespace platform {

bool NetworkObject::IsOwner() const { return manager_ != nullptr && owner_ == manager_->LocalClientId(); }

int NetworkObject::IndexOf(const engine::Component& target) const {
  const auto& components = gameObject().components();
  // Only indices 0 to 255 are found; a 257th component gets -1, as if it belonged to another
  // object.
  for (std::size_t i = 0; i < components.size() && i < 256; ++i) {
    if (components[i].get() == &target) return static_cast<int>(i);
  }
  return -1;
}

int NetworkObject::SendableIndexOf(const engine::Component& target, std::uint32_t messageId) const {
  const int index = IndexOf(target);
  if (manager_ == nullptr || !manager_->IsListening() || index < 0) {
    engine::Debug::LogWarning("Network: call {} on {} not sent: the object is not in a running game", messageId,
                              gameObject().name());
    return -1;
  }
  return index;
}

void NetworkObject::SetRpcHandler(const engine::Component& target, std::uint32_t messageId, RpcDirection direction,
                                  Handler handler) {
  const int index = IndexOf(target);
  if (index < 0) {
    engine::Debug::LogError("Network: {} takes calls only for its own components", gameObject().name());
    return;
  }
  // The key holds the component's position, so components must keep their order once handlers are
  // set. Setting the same pair again replaces the earlier handler.
  routes_[{index, messageId}] = Route{direction, std::move(handler)};
}

bool NetworkObject::SendServerRpc(const engine::Component& target, std::uint32_t messageId,
                                  std::span<const std::uint8_t> payload) {
  const int index = SendableIndexOf(target, messageId);
  if (index < 0) return false;
  if (!IsOwner()) {
    manager_->LogOwnerOnly();
    return false;
  }
  // The host is the call's destination, so its own call runs here directly, with itself as the
  // sender.
  if (manager_->IsHost()) {
    manager_->RunCall(*this, index, messageId, payload, manager_->LocalClientId());
    return true;
  }
  return manager_->SendCall(*this, index, messageId, manager_->HostClientId(), payload);
}

bool NetworkObject::SendClientRpc(const engine::Component& target, std::uint32_t messageId,
                                  std::span<const std::uint8_t> payload) {
  const int index = SendableIndexOf(target, messageId);
  if (index < 0) return false;
  if (!manager_->IsHost()) {
    engine::Debug::LogWarning("Network: call {} on {} not sent: only the host calls every device", messageId,
                              gameObject().name());
    return false;
  }
  // The call is sent before the body runs here, so calls the body makes in turn go out after it.
  manager_->SendCall(*this, index, messageId, 0, payload);
  manager_->RunCall(*this, index, messageId, payload, manager_->LocalClientId());
  return true;
}

bool NetworkObject::ChangeOwnership(std::uint32_t clientId) {
  if (manager_ == nullptr || !manager_->IsHost()) {
    engine::Debug::LogWarning("Network: only the host hands {} over", gameObject().name());
    return false;
  }
  manager_->SetOwner(*this, clientId);
  return true;
}

bool NetworkObject::Despawn() {
  if (manager_ == nullptr || !manager_->IsHost()) {
    engine::Debug::LogWarning("Network: only the host despawns {}", gameObject().name());
    return false;
  }
  manager_->DespawnObject(*this);
  return true;
}

void NetworkObject::OnDestroy() {
  if (manager_ != nullptr) manager_->Forget(*this);
}

}  // namespace platform
