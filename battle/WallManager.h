#pragma once
// The walls of a battle: the player's wall and, in some battles, the enemy's.
#include "engine/Component.h"

class Health;

/// The walls of a battle. For now it holds what the battle controller asks of the player's wall;
/// the walls' levels and drawing join here.
class WallManager : public engine::Component {
 public:
  /// The wall manager of the loaded scene.
  static inline WallManager* Instance = nullptr;

  engine::Handle<Health> wall;  // the player's wall; when unset, `damaged` stands in for it
  bool damaged = false;         // without a wall: the player's wall is below its full health

  /// True while the player's wall is below its full health.
  bool isDamageWall() const;
  /// Refills the player's wall to its full health (a fallen wall stands again).
  void setWallFullHealth();
  /// Hands the joining player's wall to that player (networked battles).
  void SetOwnership() {}

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
