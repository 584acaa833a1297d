/*
 * Connects the battle's static link tables to the networked game, so the battle classes reach
 * other devices through callbacks instead of knowing the network layer. Link fills those tables,
 * and its callbacks look at the captured manager handle when they run, not when they are set.
 * AddSide covers the receiving end: it makes a wall and an archer row networked and installs
 * handlers for their level calls and the wall's hits. A level or hit that arrives is checked in
 * the handler before the battle object sees it, and a refused one is logged and dropped.
 */
#include "multiplayer/NetworkBattle.h"

#include <cmath>
#include <vector>

#include "battle/ArcherManager.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/HeroManager.h"
#include "battle/SpawnManager.h"
#include "battle/WallManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "multiplayer/BattleMessages.h"
#include "multiplayer/BattleRpc.h"
#include "multiplayer/MulPlayer.h"
#include "platform/NetworkManager.h"

namespace {

using platform::NetworkManager;
using platform::NetworkObject;
using Net = engine::Handle<NetworkManager>;

constexpr int kMaxLevel = 100000;  // far above any level a player reaches; the health stays in range

// The result is null when there is no manager, so each caller tests it; `what` only completes the
// log line.
NetworkManager* Running(const Net& net, const char* what) {
  if (!net) engine::Debug::LogError("Network: {} without the scene's network manager", what);
  return net.get();
}

// A missing manager counts as not being the host and, unlike in Running, is not logged.
bool IsHost(const Net& net) { return net && net->IsHost(); }

// The wall and archer managers share their links' shape; `Server` and `Client` are their calls.
template <class Manager, class Server, class Client>
void LinkLevels(const Net& net) {
  auto& links = Manager::links();
  links.isHost = [net] { return IsHost(net); };
  links.connectedClients = [net] {
    std::vector<unsigned long long> ids;
    // Without a manager the list stays empty, so a caller that loops over it has nothing to do.
    if (NetworkManager* n = Running(net, "the connected devices"))
      for (std::uint32_t id : n->ConnectedClientsIds()) ids.push_back(id);
    return ids;
  };
  links.changeOwnership = [](Manager& manager, unsigned long long clientId) {
    // The link carries wider ids than the network layer. Ids from connectedClients were widened
    // from 32 bits, so narrowing them here gives back the same number.
    if (NetworkObject* object = BattleRpc::ObjectOf(manager)) object->ChangeOwnership(static_cast<std::uint32_t>(clientId));
    else engine::Debug::LogError("Network: {} is not networked and cannot be handed over", manager.gameObject().name());
  };
  links.sendInitServerRpc = [](Manager& manager, int level) { BattleRpc::Send<Server>(manager, level); };
  links.sendInitClientRpc = [](Manager& manager, int level) { BattleRpc::Send<Client>(manager, level); };
}

// The level calls of a wall or archer manager; the host passes on only levels from `lowest` on.
template <class Manager, class Server, class Client>
void TakeLevels(Manager& manager, int lowest) {
  // The handler keeps a reference to `manager`, which must therefore outlive it. Both ends of the
  // range are accepted: with `lowest` 1, levels 1 and 100000 pass, while 0 and 100001 are dropped.
  BattleRpc::Take<Server>(manager, [&manager, lowest](int level, std::uint32_t sender) {
    if (level < lowest || level > kMaxLevel) {
      engine::Debug::LogWarning("Network: dropped the level {} for {} from device {}", level, manager.gameObject().name(),
                                sender);
      return;
    }
    manager.initServerRpc(level);
  });
  BattleRpc::Take<Client>(manager, [&manager](int level, std::uint32_t) { manager.initClientRpc(level); });
}

NetworkObject& Networked(engine::Component& part) {
  // An object that is already networked keeps its component, so handlers and registration meet on
  // the same one.
  if (NetworkObject* object = BattleRpc::ObjectOf(part)) return *object;
  return *part.gameObject().AddComponent<NetworkObject>();
}

}  // namespace

void NetworkBattle::Link(NetworkManager& manager) {
  const Net net(&manager);
  GameManager::links().localClientId = [net]() -> unsigned long long { return net ? net->LocalClientId() : 0; };

  Health::links().isHost = [net] { return IsHost(net); };
  Health::links().sendDamage = [](Health& target, float amount) {
    BattleRpc::Send<HealthRpc::DamegeClientRpc>(target, amount);
  };
  Health::links().despawn = [](engine::GameObject& fighter) {
    NetworkObject* object = fighter.GetComponent<NetworkObject>();
    // A fighter that has no networked object, or whose object is not spawned, is left as it is.
    if (object && object->IsSpawned()) object->Despawn();
  };

  LinkLevels<WallManager, WallManagerRpc::initServerRpc, WallManagerRpc::initClientRpc>(net);
  LinkLevels<ArcherManager, ArcherManagerRpc::initServerRpc, ArcherManagerRpc::initClientRpc>(net);

  SpawnManager::links().spawnNetworked = [net](const engine::ObjectTemplate& temp, engine::Vec3 position, int kind,
                                               bool isHero, bool isEnymy, int level) {
    NetworkManager* n = Running(net, "a networked fighter");
    NetworkObject* object = n ? n->Spawn(temp, position, n->LocalClientId()) : nullptr;
    MulPlayer* unit = object ? object->GetComponent<MulPlayer>() : nullptr;
    // A failure at any step above leaves `unit` null, so this one test covers a missing manager, a
    // failed spawn and a spawned object without a MulPlayer.
    if (!unit) {
      engine::Debug::LogError("Network: no networked fighter made from \"{}\"", temp ? temp.name() : std::string());
      return;
    }
    // `kind` is a plain number for both sorts of fighter; the cast lets the call tell hero 0 from
    // unit 0.
    if (isHero)
      unit->SpawnServerRpc(static_cast<HeroKind>(kind), isEnymy, level);
    else
      unit->SpawnServerRpc(kind, isEnymy, level);
  };
  HeroManager::links().spawnMul = [](HeroKind hero, int level, bool isEnymy) {
    if (SpawnManager::Instance) SpawnManager::Instance->SpawnMul(hero, level, isEnymy);
    else engine::Debug::LogError("Network: a hero is asked for, but there is no fighter registry");
  };
}

void NetworkBattle::AddSide(NetworkManager& net, WallManager& wall, ArcherManager& archers, std::uint32_t wallId,
                            std::uint32_t archersId) {
  NetworkObject& wallObject = Networked(wall);
  NetworkObject& archerObject = Networked(archers);
  // The lowest levels differ: level 0 is dropped for a wall but accepted for an archer row.
  TakeLevels<WallManager, WallManagerRpc::initServerRpc, WallManagerRpc::initClientRpc>(wall, 1);
  TakeLevels<ArcherManager, ArcherManagerRpc::initServerRpc, ArcherManagerRpc::initClientRpc>(archers, 0);
  if (Health* health = wall.wall.get()) {
    // Only the wall manager's own object was made networked above, so a Health on another object
    // could not rely on it to receive hits.
    if (&health->gameObject() == &wall.gameObject()) TakeHits(*health);
    else engine::Debug::LogError("Network: the health of {} is not on its wall and takes no hits", wall.gameObject().name());
  }
  net.RegisterSceneObject(wallObject, wallId);
  net.RegisterSceneObject(archerObject, archersId);
}

void NetworkBattle::TakeHits(Health& health) {
  BattleRpc::Take<HealthRpc::DamegeClientRpc>(health, [&health](float amount, std::uint32_t sender) {
    // NaN would turn any health it is subtracted from into NaN, and every ordered comparison with
    // NaN is false, so a test for zero health would never hold.
    if (!std::isfinite(amount)) {
      engine::Debug::LogWarning("Network: dropped a hit of no number from device {}", sender);
      return;
    }
    health.DamegeClientRpc(amount);
  });
}
