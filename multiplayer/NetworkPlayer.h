#pragma once
// A device's player object in a networked battle.
#include "battle/NetworkPlayerBase.h"

namespace platform {
class NetworkObject;
}

/// The player object of one device, made by the networked game on every device and owned by its
/// device. The own one becomes the battle controller's networked player when it first becomes
/// active, and on the client then asks the host to start the battle. It carries the start and the
/// spawn requests; the host makes every requested fighter on the requester's side.
class NetworkPlayer : public NetworkPlayerBase {
 public:
  bool IsHostDevice() const override;
  /// To the host: a unit for the requester's side.
  void SpawnServerRpc(FighterKind characterType, bool isEnymy, int level) override;
  /// To the host: a hero for the requester's side.
  void SpawnServerRpc(HeroKind characterType, int level, bool isEnymy) override;
  /// To the host, from the client: start the battle.
  void BattleStartServerRpc();
  /// To every device, from the host: the battle starts (GameManager::BattleBtnClickMul).
  void BattleStartClientRpc();

  void Awake() override;
  void Start() override;

 private:
  /// The side the sender of a request plays: the enemy side for every device but the host. A
  /// request for the other side is logged and made on the sender's own.
  bool SenderSide(bool asked, std::uint32_t sender) const;

  platform::NetworkObject* object_ = nullptr;  // this player's networked object
};
