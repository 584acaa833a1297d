/*
 * Carries the battle's start and its spawn requests between the devices. The public calls only
 * send; the work happens in the handlers that Awake installs. The client's Start sends the start
 * request, the host's handler answers it with BattleStartClientRpc, and the handler of that call
 * starts the battle on the device it reaches. Awake must run before Start, since it looks up the
 * networked object that Start and SenderSide use.
 */
#include "multiplayer/NetworkPlayer.h"

#include "battle/GameManager.h"
#include "battle/SpawnManager.h"
#include "engine/Log.h"
#include "multiplayer/BattleMessages.h"
#include "multiplayer/BattleRpc.h"
#include "platform/NetworkManager.h"

namespace {

using namespace NetworkPlayerRpc;

constexpr int kMaxLevel = 100000;  // far above any level a player reaches; the stats stay in range

// A unit or hero level the host makes: from 1 to kMaxLevel.
bool KnownLevel(int level, std::uint32_t sender) {
  // Levels 1 and 100000 pass; 0 and 100001 are logged and dropped.
  if (level >= 1 && level <= kMaxLevel) return true;
  engine::Debug::LogWarning("Network: dropped a spawn request for level {} from device {}", level, sender);
  return false;
}

}  // namespace

bool NetworkPlayer::IsHostDevice() const { return object_ && object_->manager() && object_->manager()->IsHost(); }

void NetworkPlayer::Awake() {
  object_ = BattleRpc::ObjectOf(*this);
  BattleRpc::Take<NetworkPlayerRpc::BattleStartServerRpc>(*this, [this](std::uint32_t) { BattleStartClientRpc(); });
  BattleRpc::Take<NetworkPlayerRpc::BattleStartClientRpc>(*this, [](std::uint32_t) {
    if (GameManager::instance) GameManager::instance->BattleBtnClickMul();
    else engine::Debug::LogError("Network: the battle starts, but there is no battle controller");
  });
  BattleRpc::Take<NetworkPlayerRpc::SpawnServerRpc>(*this, [this](FighterKind kind, bool isEnymy, int level,
                                                                  std::uint32_t sender) {
    engine::Debug::Log("Network Player");
    // The level is tested before SenderSide runs, so a dropped request does not also log a wrong
    // side.
    if (!KnownLevel(level, sender)) return;
    if (SpawnManager::Instance) SpawnManager::Instance->Spawn(kind, SenderSide(isEnymy, sender), level);
  });
  BattleRpc::Take<SpawnHeroServerRpc>(*this, [this](HeroKind hero, int level, bool isEnymy, std::uint32_t sender) {
    if (!KnownLevel(level, sender)) return;
    if (SpawnManager::Instance) SpawnManager::Instance->Spawn(hero, level, SenderSide(isEnymy, sender));
  });
  // Known to the player object, but no device sends them: a device that does is not this game.
  BattleRpc::Take<SpawnClientRpc>(*this, [](FighterKind, bool, int, std::uint32_t sender) {
    engine::Debug::LogWarning("Network: ignored a player's unit call from device {}", sender);
  });
  BattleRpc::Take<SpawnHeroClientRpc>(*this, [](HeroKind, int, bool, std::uint32_t sender) {
    engine::Debug::LogWarning("Network: ignored a player's hero call from device {}", sender);
  });
}

void NetworkPlayer::Start() {
  // Each device also holds the other player's object. Without the ownership test that one could
  // replace this device's own player in the battle controller.
  if (!object_ || !object_->IsOwner()) return;
  if (GameManager::instance) GameManager::instance->SetNetworkPlayer(this);
  else engine::Debug::LogError("Network: this device's player has no battle controller");
  // The request goes out after SetNetworkPlayer, so the controller already has its player when the
  // start comes back.
  if (!IsHostDevice()) BattleStartServerRpc();
}

bool NetworkPlayer::SenderSide(bool asked, std::uint32_t sender) const {
  // The side comes from the sender's id, and `asked` only decides whether to log. If the host's id
  // is 5, a request from device 7 gives true even when it asked for false. Without a networked
  // object or manager the result is true.
  const bool enemy = !object_ || !object_->manager() || sender != object_->manager()->HostClientId();
  if (asked != enemy)
    engine::Debug::LogWarning("Network: device {} asked for a fighter of the other side; it gets one of its own", sender);
  return enemy;
}

void NetworkPlayer::SpawnServerRpc(FighterKind characterType, bool isEnymy, int level) {
  BattleRpc::Send<NetworkPlayerRpc::SpawnServerRpc>(*this, characterType, isEnymy, level);
}

void NetworkPlayer::SpawnServerRpc(HeroKind characterType, int level, bool isEnymy) {
  BattleRpc::Send<SpawnHeroServerRpc>(*this, characterType, level, isEnymy);
}

void NetworkPlayer::BattleStartServerRpc() { BattleRpc::Send<NetworkPlayerRpc::BattleStartServerRpc>(*this); }

void NetworkPlayer::BattleStartClientRpc() { BattleRpc::Send<NetworkPlayerRpc::BattleStartClientRpc>(*this); }
