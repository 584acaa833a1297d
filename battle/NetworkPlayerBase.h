#pragma once
// What the battle asks of this device's networked player: the spawn requests to the host.
#include "core/FighterKind.h"
#include "core/HeroKind.h"
#include "engine/Component.h"

/// This device's player object in a networked battle, as the battle sees it: the way a deploy or
/// a hero reaches the host. The networked game fills it in (multiplayer/NetworkPlayer).
class NetworkPlayerBase : public engine::Component {
 public:
  /// True when this device hosts the networked battle.
  virtual bool IsHostDevice() const = 0;
  /// Asks the host for a unit of `characterType` on a side at `level`.
  virtual void SpawnServerRpc(FighterKind characterType, bool isEnymy, int level) = 0;
  /// Asks the host for the hero `characterType` at `level` on a side.
  virtual void SpawnServerRpc(HeroKind characterType, int level, bool isEnymy) = 0;
};
