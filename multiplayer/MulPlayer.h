#pragma once
// The networked part of a fighter in a networked battle.
#include "core/HeroKind.h"
#include "engine/Component.h"

/// On both fighter templates of a networked battle. Made by the networked game on a device, the
/// fighter comes on at once; the host's spawn call on it (sent to itself and passed on to every
/// device) sets its kind, level and side and registers it (SpawnManager::SpawnAdd). It also lets
/// the fighter's health take the host's hits.
class MulPlayer : public engine::Component {
 public:
  /// The host, on a unit it has just made: to itself, then on to every device.
  void SpawnServerRpc(int characterType, bool isEnymy, int level);
  /// The host, on a hero it has just made: to itself, then on to every device.
  void SpawnServerRpc(HeroKind characterType, bool isEnymy, int level);

  void Awake() override;
};
