/*
 * Runs a multiplayer session over a relay. The host builds objects from templates, hands out ids
 * and owners, and announces them in control messages; clients mirror these. Update polls the
 * transport, and its events arrive in the On... methods, where a datagram becomes either a control
 * message or a call on one object's route. objects_, prefabOf_ and players_ describe the same
 * objects and must change together, which Track, Build, Forget and Shutdown see to. Templates have
 * to be registered under the same names on each device before they are spawned.
 */
#include "platform/NetworkManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLocal.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/NetEnvelope.h"
#include "platform/NetReader.h"
#include "platform/NetWriter.h"

namespace platform {

namespace {
constexpr std::uint32_t kSceneIdBase = 0x80000000u;  // scene objects' ids; spawned ones count from 1
constexpr std::uint32_t kMaxPrefabName = 200;        // longest template name a spawn may carry
}  // namespace

NetworkManager::NetworkManager()
    : OnClientDisconnectCallback(engine::UnsetLink<void(std::uint32_t)>("NetworkManager: OnClientDisconnectCallback")) {}

// Templates are found by name, so a second one with the same name replaces the first.
void NetworkManager::AddNetworkPrefab(const engine::ObjectTemplate& prefab) { prefabs_[prefab.name()] = prefab; }

bool NetworkManager::StartHost(const RelayEndpoint& endpoint) {
  host_ = true;
  hostId_ = endpoint.memberId;
  return Begin(endpoint);
}

bool NetworkManager::StartClient(const RelayEndpoint& endpoint, std::uint32_t hostClientId) {
  host_ = false;
  hostId_ = hostClientId;
  return Begin(endpoint);
}

bool NetworkManager::Begin(const RelayEndpoint& endpoint) {
  // Ends an earlier session first. Shutdown leaves host_ and hostId_ alone, so the values the
  // caller has just set survive.
  Shutdown();
  // Build looks templates up by name, so the player's has to be registered like the others.
  if (playerPrefab) AddNetworkPrefab(playerPrefab);
  localId_ = endpoint.memberId;
  // Scene objects are not announced: each device derives the same id from the scene id, so 5
  // becomes 0x80000005. They start out owned by the host.
  for (const auto& [sceneId, object] : sceneObjects_) {
    if (object) Track(*object, kSceneIdBase + sceneId, hostId_);
  }
  transport_ = std::make_unique<RelayTransport>();
  // The handlers are set before Connect, so that an event raised while connecting already finds
  // them.
  auto& events = transport_->events();
  events.connected = [this] { OnConnected(); };
  events.memberJoined = [this](std::uint32_t id) { OnJoined(id); };
  events.memberLeft = [this](std::uint32_t id) { OnLeft(id); };
  events.datagram = [this](std::uint32_t from, std::uint8_t, const std::vector<std::uint8_t>& bytes) {
    OnDatagram(from, bytes);
  };
  events.disconnected = [this] { OnLost(); };
  if (!transport_->Connect(endpoint)) {
    transport_.reset();
    return false;
  }
  return true;
}

// Ends the session but destroys no game object: tracked objects are only detached. Templates and
// registered scene objects are kept for the next Begin. Ids may restart at 1 because objects_ is
// emptied as well.
void NetworkManager::Shutdown() {
  if (transport_) transport_->Disconnect();
  transport_.reset();
  for (auto& [id, object] : objects_) object->manager_ = nullptr;
  objects_.clear();
  prefabOf_.clear();
  players_.clear();
  connected_.clear();
  listening_ = false;
  nextId_ = 1;
}

void NetworkManager::Update() {
  // Polling comes first, so a loss reported during it is dealt with in the same update.
  if (transport_) transport_->Poll();
  if (lost_) EndLostGame();
}

void NetworkManager::OnDestroy() { Shutdown(); }

void NetworkManager::OnConnected() {
  listening_ = true;
  // On the host hostId_ equals localId_, so the list holds that one id; a client lists the host
  // and itself.
  connected_ = {hostId_};
  if (!host_) connected_.push_back(localId_);
  if (host_ && playerPrefab) {
    if (NetworkObject* player = Spawn(playerPrefab, {}, localId_)) players_[localId_] = player->NetworkObjectId();
  }
}

void NetworkManager::OnJoined(std::uint32_t clientId) {
  if (std::find(connected_.begin(), connected_.end(), clientId) == connected_.end()) connected_.push_back(clientId);
  if (!host_) return;
  // Brings the newcomer up to date. Spawned objects are sent whole; scene objects already exist on
  // that device, so they need a message only when their owner is no longer the host.
  for (auto& [id, object] : objects_) {
    if (prefabOf_.contains(object)) {
      SendControl(clientId, Control::Spawn, SpawnMessage(*object));
    } else if (object->owner_ != hostId_) {
      NetWriter writer;
      writer.WriteUInt32(id);
      writer.WriteUInt32(object->owner_);
      SendControl(clientId, Control::Ownership, writer.bytes());
    }
  }
  // Must follow the loop: if the new player were spawned earlier, the loop would send it to the
  // newcomer a second time.
  if (playerPrefab) {
    if (NetworkObject* player = Spawn(playerPrefab, {}, clientId)) players_[clientId] = player->NetworkObjectId();
  }
}

void NetworkManager::OnLeft(std::uint32_t clientId) {
  std::erase(connected_, clientId);
  if (host_) {
    // Only the host removes the player object; a client waits for the host's despawn message.
    if (NetworkObject* player = PlayerObjectOf(clientId)) DespawnObject(*player);
  }
  players_.erase(clientId);
  // Called last, so listeners find the client already gone from the lists.
  OnClientDisconnectCallback(clientId);
}

// Only sets a flag. Shutting down here would destroy the transport while its own event handler is
// still running; Update does it after Poll has returned.
void NetworkManager::OnLost() { lost_ = true; }

void NetworkManager::EndLostGame() {
  lost_ = false;
  // Copied before Shutdown empties connected_. On device 3, connected to host 1 and client 4,
  // listeners are told that 1 and 4 have left.
  std::vector<std::uint32_t> others;
  for (std::uint32_t id : connected_) {
    if (id != localId_) others.push_back(id);
  }
  engine::Debug::LogWarning("Network: the connection to the relay is lost");
  Shutdown();
  // Runs after Shutdown, so a listener that starts a new session does not have it torn down again.
  for (std::uint32_t id : others) OnClientDisconnectCallback(id);
}

void NetworkManager::OnDatagram(std::uint32_t from, const std::vector<std::uint8_t>& bytes) {
  const auto envelope = NetEnvelope::Decode(bytes);
  if (!envelope) {
    engine::Debug::LogWarning("Network: dropped a message of {} bytes from device {}: too short", bytes.size(), from);
    return;
  }
  // Id 0 marks control messages. No object can have it: spawned ids start at 1 and scene ids at
  // 0x80000001.
  if (envelope->objectId == 0) {
    OnControl(from, envelope->messageId, envelope->payload);
    return;
  }
  NetworkObject* object = Find(envelope->objectId);
  if (object == nullptr) {
    engine::Debug::LogWarning("Network: dropped call {} from device {} for the unknown object {}", envelope->messageId,
                              from, envelope->objectId);
    return;
  }
  RunCall(*object, envelope->componentIndex, envelope->messageId, envelope->payload, from);
}

// Decides whether a call may run. A to-host call runs only on the host and only for the object's
// owner; any other call must come from the host. Refused calls are logged and dropped, so a
// handler can rely on the sender having the right role, but it still has to check the payload
// itself.
void NetworkManager::RunCall(NetworkObject& object, int component, std::uint32_t messageId,
                             std::span<const std::uint8_t> payload, std::uint32_t sender) {
  const auto route = object.routes_.find({component, messageId});
  if (route == object.routes_.end()) {
    engine::Debug::LogWarning("Network: dropped call {} from device {}: {} has no such call on component {}",
                              messageId, sender, object.gameObject().name(), component);
    return;
  }
  if (route->second.direction == RpcDirection::ToHost) {
    if (!host_) {
      engine::Debug::LogWarning("Network: dropped to-host call {} from device {}: this device is no host", messageId,
                                sender);
      return;
    }
    if (sender != object.owner_) {
      LogOwnerOnly();
      engine::Debug::LogWarning("Network: dropped call {} from device {}, which does not own {}", messageId, sender,
                                object.gameObject().name());
      return;
    }
  } else if (sender != hostId_) {
    engine::Debug::LogWarning("Network: dropped all-bound call {} from device {}, which is not the host", messageId,
                              sender);
    return;
  }
  const auto handler = route->second.handler;  // the body may change the routes
  handler(payload, sender);
}

void NetworkManager::OnControl(std::uint32_t from, std::uint32_t messageId, std::span<const std::uint8_t> payload) {
  // The host's own state is the authority, so it obeys no control message, and a client obeys only
  // its host.
  if (host_ || from != hostId_) {
    engine::Debug::LogWarning("Network: dropped control message {} from device {}, which is not the host", messageId,
                              from);
    return;
  }
  NetReader reader(payload);
  // The optionals are dereferenced only after AtEnd() holds, which proves that every read
  // succeeded and no bytes are left over.
  const auto id = reader.ReadUInt32();
  // Inside the switch, break means malformed and leads to the warning at the end, as an unknown
  // message id does; return means the message was dealt with.
  switch (static_cast<Control>(messageId)) {
    case Control::Spawn: {
      const auto owner = reader.ReadUInt32();
      const auto length = reader.ReadPacked();
      // Checked before the cast, since a negative length would turn into a huge unsigned count.
      if (!length || *length < 0 || static_cast<std::uint32_t>(*length) > kMaxPrefabName) break;
      const auto name = reader.ReadBytes(static_cast<std::size_t>(*length));
      const auto x = reader.ReadFloat();
      const auto y = reader.ReadFloat();
      // The host hands out ids below the scene objects' range: one above it would shadow a scene object.
      if (!reader.AtEnd() || *id == 0 || *id >= kSceneIdBase || Find(*id) != nullptr) break;
      if (!std::isfinite(*x) || !std::isfinite(*y)) break;  // no body can stand there
      const std::string prefab(name->begin(), name->end());
      // The message does not say that an object is a player; a client infers it from the
      // template's name. A failed Build has already logged its reason.
      if (Build(prefab, *id, *owner, {*x, *y, 0.0f}) != nullptr && prefab == playerPrefab.name()) players_[*owner] = *id;
      return;
    }
    case Control::Despawn:
      if (!reader.AtEnd()) break;
      // An id that is not tracked is passed over without a warning, as the message itself was well
      // formed.
      if (NetworkObject* object = Find(*id)) DespawnObject(*object);
      return;
    case Control::Ownership: {
      const auto owner = reader.ReadUInt32();
      if (!reader.AtEnd()) break;
      if (NetworkObject* object = Find(*id)) object->owner_ = *owner;
      return;
    }
  }
  engine::Debug::LogWarning("Network: dropped a malformed control message {} of {} bytes", messageId, payload.size());
}

NetworkObject* NetworkManager::Spawn(const engine::ObjectTemplate& prefab, engine::Vec3 position,
                                     std::uint32_t ownerClientId) {
  if (!IsHost()) {
    engine::Debug::LogWarning("Network: only a running host spawns {}", prefab.name());
    return nullptr;
  }
  // Uses nextId_ without advancing it, so a template that cannot be built uses up no id.
  NetworkObject* object = Build(prefab.name(), nextId_, ownerClientId, position);
  if (object == nullptr) return nullptr;
  ++nextId_;
  SendControl(0, Control::Spawn, SpawnMessage(*object));
  return object;
}

// Shared by the host's Spawn and a client's spawn message, so both sides set an object up alike.
// Returns nullptr when the name is not registered.
NetworkObject* NetworkManager::Build(const std::string& prefab, std::uint32_t id, std::uint32_t owner,
                                     engine::Vec3 position) {
  const auto found = prefabs_.find(prefab);
  if (found == prefabs_.end()) {
    engine::Debug::LogError("Network: no networked template is called \"{}\"", prefab);
    return nullptr;
  }
  engine::GameObject* root = found->second.Instantiate(position);
  NetworkObject* object = root->GetComponent<NetworkObject>();
  // A template needs no NetworkObject of its own; one is added to the root when it is missing.
  if (object == nullptr) object = root->AddComponent<NetworkObject>();
  Track(*object, id, owner);
  // This entry marks the object as spawned; OnJoined and SpawnMessage depend on it.
  prefabOf_[object] = prefab;
  return object;
}

void NetworkManager::RegisterSceneObject(NetworkObject& object, std::uint32_t sceneId) {
  // The limit keeps kSceneIdBase + sceneId within 32 bits and clear of spawned ids; the largest
  // sum is 0xFFFFFFFF.
  if (sceneId == 0 || sceneId >= kSceneIdBase) {
    engine::Debug::LogError("Network: {} needs a scene id from 1 to {}", object.gameObject().name(), kSceneIdBase - 1);
    return;
  }
  // Remembered across sessions, so registering before the start is enough; during a session the
  // object is tracked at once.
  sceneObjects_[sceneId] = &object;
  if (transport_) Track(object, kSceneIdBase + sceneId, hostId_);
}

void NetworkManager::Track(NetworkObject& object, std::uint32_t id, std::uint32_t owner) {
  object.manager_ = this;
  object.id_ = id;
  object.owner_ = owner;
  objects_[id] = &object;
}

// Removes the object from the three session maps, and must run while id_ still holds the id it was
// tracked under.
void NetworkManager::Forget(NetworkObject& object) {
  objects_.erase(object.id_);
  prefabOf_.erase(&object);
  std::erase_if(players_, [&](const auto& entry) { return entry.second == object.id_; });
  object.manager_ = nullptr;
}

NetworkObject* NetworkManager::Find(std::uint32_t objectId) const {
  const auto found = objects_.find(objectId);
  return found == objects_.end() ? nullptr : found->second;
}

NetworkObject* NetworkManager::PlayerObjectOf(std::uint32_t clientId) const {
  const auto found = players_.find(clientId);
  // players_ stores ids rather than pointers, so a player object that is no longer tracked gives
  // nullptr.
  return found == players_.end() ? nullptr : Find(found->second);
}

std::vector<std::uint8_t> NetworkManager::SpawnMessage(const NetworkObject& object) const {
  // at() throws for an object that was not built from a template, so scene objects must not be
  // passed here.
  const std::string& name = prefabOf_.at(&object);
  // The current position, not the spawn point: a late joiner gets the object where it stands now.
  // Only x and y are sent, and the receiver uses 0 for z.
  const engine::Vec3 position = object.transform().position();
  NetWriter writer;
  writer.WriteUInt32(object.id_);
  writer.WriteUInt32(object.owner_);
  // Receivers refuse lengths above kMaxPrefabName, so template names must fit in 200 bytes. A
  // 4-byte name takes one length byte, which makes the message 4 + 4 + 1 + 4 + 8 = 21 bytes.
  writer.WritePacked(static_cast<std::int32_t>(name.size()));
  writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
  writer.WriteFloat(position.x);
  writer.WriteFloat(position.y);
  return writer.Take();
}

void NetworkManager::SendControl(std::uint32_t to, Control control, std::span<const std::uint8_t> payload) {
  const NetEnvelope envelope{0, 0, static_cast<std::uint32_t>(control), {payload.begin(), payload.end()}};
  if (!transport_ || !transport_->Send(to, 0, envelope.Encode())) {
    engine::Debug::LogError("Network: control message {} to device {} could not be sent", envelope.messageId, to);
  }
}

bool NetworkManager::SendCall(const NetworkObject& object, int component, std::uint32_t messageId, std::uint32_t to,
                              std::span<const std::uint8_t> payload) {
  // The wire has one byte for the component, so the index must be 0 to 255; 256 would arrive as 0.
  const NetEnvelope envelope{object.id_, static_cast<std::uint8_t>(component), messageId, {payload.begin(), payload.end()}};
  if (!transport_ || !transport_->Send(to, 0, envelope.Encode())) {
    engine::Debug::LogError("Network: call {} on {} could not be sent", messageId, object.gameObject().name());
    return false;
  }
  return true;
}

void NetworkManager::SetOwner(NetworkObject& object, std::uint32_t owner) {
  // Takes effect here at once. Receivers drop the message unless it comes from the host, so
  // ownership has to be changed there.
  object.owner_ = owner;
  NetWriter writer;
  writer.WriteUInt32(object.id_);
  writer.WriteUInt32(owner);
  SendControl(0, Control::Ownership, writer.bytes());
}

void NetworkManager::DespawnObject(NetworkObject& object) {
  // A client gets here by obeying the host's message and has nobody to tell.
  if (host_) {
    NetWriter writer;
    writer.WriteUInt32(object.id_);
    SendControl(0, Control::Despawn, writer.bytes());
  }
  engine::GameObject& root = object.gameObject();
  // Forgotten before it is destroyed, so no lookup can return an object that is being torn down.
  Forget(object);
  root.world().Destroy(&root);
}

void NetworkManager::LogOwnerOnly() const {
  if (logLevel == LogLevel::Developer || logLevel == LogLevel::Normal) engine::Debug::LogError("{}", kOwnerOnlyError);
}

}  // namespace platform
