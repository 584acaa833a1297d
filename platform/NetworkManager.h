#pragma once
// The networked game over the relay: one device hosts, the others join; networked objects are
// spawned from templates on every device, handed between devices and carry remote calls.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "platform/NetworkObject.h"
#include "platform/RelayTransport.h"

namespace platform {

/// The network manager of a scene. Everything runs in its Update on the main thread: it polls the
/// relay, decodes what arrived and runs the bodies of the calls. Leaving the scene shuts it down.
class NetworkManager : public engine::Component {
 public:
  /// How much of the framework's own complaints reach the log.
  enum class LogLevel { Developer, Normal, Error, Nothing };
  /// The text logged for a to-host call from a device that does not own the object.
  static constexpr const char* kOwnerOnlyError = "Only the owner can invoke a ServerRpc that requires ownership!";

  NetworkManager();

  LogLevel logLevel = LogLevel::Normal;  // the ownership error is logged at Developer and Normal
  engine::ObjectTemplate playerPrefab;   // spawned for every device, owned by it
  /// Told the id of a device that has left (or every other device when the relay is lost).
  std::function<void(std::uint32_t clientId)> OnClientDisconnectCallback;

  /// Lets `prefab` be spawned by name on this device (the player template is known already).
  void AddNetworkPrefab(const engine::ObjectTemplate& prefab);
  /// Hosts the game through the relay as the allocation's creator; false when the relay data is bad.
  bool StartHost(const RelayEndpoint& endpoint);
  /// Joins the game whose host is the relay member `hostClientId`; false when the relay data is bad.
  bool StartClient(const RelayEndpoint& endpoint, std::uint32_t hostClientId);
  /// Leaves the game; its objects stay in the scene but are no longer networked.
  void Shutdown();

  /// True while this device hosts a running game.
  bool IsHost() const { return listening_ && host_; }
  /// True once the relay has let this device in, until the game ends.
  bool IsListening() const { return listening_; }
  /// This device's id in the game (its relay member id).
  std::uint32_t LocalClientId() const { return localId_; }
  /// The host's id.
  std::uint32_t HostClientId() const { return hostId_; }
  /// The devices in the game, the host first.
  const std::vector<std::uint32_t>& ConnectedClientsIds() const { return connected_; }

  /// Host only: builds `prefab` (added with AddNetworkPrefab) at `position` on every device, owned
  /// by `ownerClientId`; null on a client or for a template not added.
  NetworkObject* Spawn(const engine::ObjectTemplate& prefab, engine::Vec3 position, std::uint32_t ownerClientId);
  /// Makes `object`, which stands in the scene on every device, networked under `sceneId` (1 and
  /// up, the same on every device), owned by the host; kept for every later game of this manager,
  /// so the scene may register it before the game starts.
  void RegisterSceneObject(NetworkObject& object, std::uint32_t sceneId);
  /// The networked object `objectId`, or null.
  NetworkObject* Find(std::uint32_t objectId) const;
  /// The player object of `clientId`, or null.
  NetworkObject* PlayerObjectOf(std::uint32_t clientId) const;

  void Update() override;
  void OnDestroy() override;

 private:
  friend class NetworkObject;
  enum class Control : std::uint32_t { Spawn = 1, Despawn = 2, Ownership = 3 };

  bool Begin(const RelayEndpoint& endpoint);
  void OnConnected();
  void OnJoined(std::uint32_t clientId);
  void OnLeft(std::uint32_t clientId);
  void OnDatagram(std::uint32_t from, const std::vector<std::uint8_t>& bytes);
  void OnControl(std::uint32_t from, std::uint32_t messageId, std::span<const std::uint8_t> payload);
  void OnLost();
  void EndLostGame();
  void RunCall(NetworkObject& object, int component, std::uint32_t messageId, std::span<const std::uint8_t> payload,
               std::uint32_t sender);
  NetworkObject* Build(const std::string& prefab, std::uint32_t id, std::uint32_t owner, engine::Vec3 position);
  void Track(NetworkObject& object, std::uint32_t id, std::uint32_t owner);
  void Forget(NetworkObject& object);
  std::vector<std::uint8_t> SpawnMessage(const NetworkObject& object) const;
  void SendControl(std::uint32_t to, Control control, std::span<const std::uint8_t> payload);
  bool SendCall(const NetworkObject& object, int component, std::uint32_t messageId, std::uint32_t to,
                std::span<const std::uint8_t> payload);
  void SetOwner(NetworkObject& object, std::uint32_t owner);
  void DespawnObject(NetworkObject& object);
  void LogOwnerOnly() const;

  std::unique_ptr<RelayTransport> transport_;            // the relay connection while started
  bool host_ = false;                                    // started as host
  bool listening_ = false;                               // the relay has let us in
  bool lost_ = false;                                    // the relay connection ended in the last poll
  std::uint32_t localId_ = 0;                            // our member id
  std::uint32_t hostId_ = 0;                             // the host's member id
  std::vector<std::uint32_t> connected_;                 // devices in the game, the host first
  std::map<std::string, engine::ObjectTemplate> prefabs_;  // spawnable templates by name
  std::map<std::uint32_t, NetworkObject*> objects_;      // networked objects by id
  std::map<const NetworkObject*, std::string> prefabOf_; // the template each spawned object came from
  std::map<std::uint32_t, std::uint32_t> players_;       // player object id by device
  std::uint32_t nextId_ = 1;                             // the next id the host hands out
  std::map<std::uint32_t, engine::Handle<NetworkObject>> sceneObjects_;  // scene objects by scene id
};

}  // namespace platform
