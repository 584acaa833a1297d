/*
 * Brings a networked fighter into the battle in two hops: SpawnServerRpc sends a call to the host,
 * whose handler sends the client call to every device, where the fighter is registered with
 * SpawnManager. Awake sets up the handlers for both hops, and they need a NetworkObject on the
 * same object.
 */
#include "multiplayer/MulPlayer.h"

#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "multiplayer/BattleMessages.h"
#include "multiplayer/BattleRpc.h"
#include "multiplayer/NetworkBattle.h"

namespace {

using namespace MulPlayerRpc;

SpawnManager* Registry() {
  if (!SpawnManager::Instance) engine::Debug::LogError("Network: a fighter came, but there is no fighter registry");
  return SpawnManager::Instance;
}

}  // namespace

void MulPlayer::Awake() {
  gameObject().SetActive(true);
  // Qualified because inside the class the plain name finds the member function SpawnServerRpc,
  // not the call type.
  BattleRpc::Take<MulPlayerRpc::SpawnServerRpc>(*this, [this](int kind, bool isEnymy, int level, std::uint32_t) {
    BattleRpc::Send<SpawnClientRpc>(*this, kind, isEnymy, level);
  });
  BattleRpc::Take<SpawnClientRpc>(*this, [this](int kind, bool isEnymy, int level, std::uint32_t sender) {
    // The kind travels as a plain int, so a payload can decode well and still name no FighterKind.
    if (!IsKnownValue(static_cast<FighterKind>(kind))) {
      engine::Debug::LogWarning("Network: dropped a fighter of the unknown kind {} from device {}", kind, sender);
      return;
    }
    if (SpawnManager* registry = Registry())
      registry->SpawnAdd(static_cast<FighterKind>(kind), isEnymy, level, &gameObject());
  });
  BattleRpc::Take<MulPlayerRpc::SpawnHeroServerRpc>(*this, [this](HeroKind hero, bool isEnymy, int level,
                                                                  std::uint32_t) {
    BattleRpc::Send<SpawnHeroClientRpc>(*this, hero, level, isEnymy);
  });
  // Here level comes before side, the reverse of the server call. The parameters must follow the
  // call's field order: bool and int convert silently, so swapped ones would compile and turn
  // level 5 into `true`.
  BattleRpc::Take<SpawnHeroClientRpc>(*this, [this](HeroKind hero, int level, bool isEnymy, std::uint32_t) {
    if (SpawnManager* registry = Registry()) registry->SpawnAdd(hero, isEnymy, level, &gameObject());
  });
  if (Health* health = GetComponent<Health>()) NetworkBattle::TakeHits(*health);
}

void MulPlayer::SpawnServerRpc(int characterType, bool isEnymy, int level) {
  BattleRpc::Send<MulPlayerRpc::SpawnServerRpc>(*this, characterType, isEnymy, level);
}

void MulPlayer::SpawnServerRpc(HeroKind characterType, bool isEnymy, int level) {
  BattleRpc::Send<MulPlayerRpc::SpawnHeroServerRpc>(*this, characterType, isEnymy, level);
}
