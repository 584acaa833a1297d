#pragma once
// Every remote call of the networked battle, by the component that carries it, and the decoder
// of a received call.
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "multiplayer/RemoteCall.h"

/// The calls of the player object.
namespace NetworkPlayerRpc {
using CharacterType = FighterKind;
using HeroTypes = HeroKind;
/// The client's player object asks the host to start the battle.
using BattleStartServerRpc = RemoteCall<2650217097u, RpcDirection::ToHost, "NetworkPlayer::BattleStartServerRpc">;
/// The host starts the battle on every device.
using BattleStartClientRpc = RemoteCall<1693485805u, RpcDirection::ToAll, "NetworkPlayer::BattleStartClientRpc">;
/// A device asks the host for a unit of its side.
using SpawnServerRpc = RemoteCall<1896702975u, RpcDirection::ToHost, "NetworkPlayer::SpawnServerRpc(CharacterType)",
                                  CharacterType, bool, int>;
/// A device asks the host for a hero of its side.
using SpawnHeroServerRpc = RemoteCall<934180335u, RpcDirection::ToHost, "NetworkPlayer::SpawnServerRpc(HeroTypes)",
                                      HeroTypes, int, bool>;
/// Registered on the player object; no device sends it.
using SpawnClientRpc = RemoteCall<165174476u, RpcDirection::ToAll, "NetworkPlayer::SpawnClientRpc(CharacterType)",
                                  CharacterType, bool, int>;
/// Registered on the player object; no device sends it.
using SpawnHeroClientRpc = RemoteCall<1040042124u, RpcDirection::ToAll, "NetworkPlayer::SpawnClientRpc(HeroTypes)",
                                      HeroTypes, int, bool>;
}  // namespace NetworkPlayerRpc

/// The calls of a unit object.
namespace MulPlayerRpc {
using HeroTypes = HeroKind;
/// The host, on a unit it has just made, to itself.
using SpawnServerRpc = RemoteCall<2094307446u, RpcDirection::ToHost, "MulPlayer::SpawnServerRpc(int)", int, bool, int>;
/// The host sets the unit up on every device.
using SpawnClientRpc = RemoteCall<2952697412u, RpcDirection::ToAll, "MulPlayer::SpawnClientRpc(int)", int, bool, int>;
/// The host, on a hero unit it has just made, to itself.
using SpawnHeroServerRpc = RemoteCall<150068013u, RpcDirection::ToHost, "MulPlayer::SpawnServerRpc(HeroTypes)",
                                      HeroTypes, bool, int>;
/// The host sets the hero unit up on every device.
using SpawnHeroClientRpc = RemoteCall<1016728598u, RpcDirection::ToAll, "MulPlayer::SpawnClientRpc(HeroTypes)",
                                      HeroTypes, int, bool>;
}  // namespace MulPlayerRpc

/// The calls of a wall manager.
namespace WallManagerRpc {
/// The owner of the client-side wall sends its level to the host.
using initServerRpc = RemoteCall<726245709u, RpcDirection::ToHost, "WallManager::initServerRpc", int>;
/// The host sets the wall's level on every device.
using initClientRpc = RemoteCall<4282599239u, RpcDirection::ToAll, "WallManager::initClientRpc", int>;
}  // namespace WallManagerRpc

/// The calls of an archer manager.
namespace ArcherManagerRpc {
/// The owner of the client-side archers sends their level to the host.
using initServerRpc = RemoteCall<1403009386u, RpcDirection::ToHost, "ArcherManager::initServerRpc", int>;
/// The host sets the archers' level on every device.
using initClientRpc = RemoteCall<2238741292u, RpcDirection::ToAll, "ArcherManager::initClientRpc", int>;
}  // namespace ArcherManagerRpc

/// The calls of a health.
namespace HealthRpc {
/// The host applies a hit (negative: a heal) on every device.
using DamegeClientRpc = RemoteCall<753502858u, RpcDirection::ToAll, "Health::DamegeClientRpc", float>;
}  // namespace HealthRpc

/// Any call of the networked battle.
using BattleMessage =
    std::variant<NetworkPlayerRpc::BattleStartServerRpc, NetworkPlayerRpc::BattleStartClientRpc,
                 NetworkPlayerRpc::SpawnServerRpc, NetworkPlayerRpc::SpawnHeroServerRpc, NetworkPlayerRpc::SpawnClientRpc,
                 NetworkPlayerRpc::SpawnHeroClientRpc, MulPlayerRpc::SpawnServerRpc, MulPlayerRpc::SpawnClientRpc,
                 MulPlayerRpc::SpawnHeroServerRpc, MulPlayerRpc::SpawnHeroClientRpc, WallManagerRpc::initServerRpc,
                 WallManagerRpc::initClientRpc, ArcherManagerRpc::initServerRpc, ArcherManagerRpc::initClientRpc,
                 HealthRpc::DamegeClientRpc>;

/// Decodes received calls of the networked battle.
class BattleMessages {
 public:
  /// The call `messageId` with `payload`; empty (and logged) for an unknown id or a payload that is
  /// short, long or malformed.
  static std::optional<BattleMessage> Decode(std::uint32_t messageId, std::span<const std::uint8_t> payload);
  /// The id of `message`.
  static std::uint32_t IdOf(const BattleMessage& message);
  /// The payload of `message`.
  static std::vector<std::uint8_t> PayloadOf(const BattleMessage& message);
};
