#pragma once
// The walls of a battle: the player's wall and, in some battles, the enemy's.
#include "engine/Component.h"

/// The walls of a battle. For now it holds only what the battle controller asks of the player's
/// wall; the walls' health, levels and drawing join here.
class WallManager : public engine::Component {
 public:
  /// The wall manager of the loaded scene.
  static inline WallManager* Instance = nullptr;

  bool damaged = false;  // the player's wall is below its full health (its health object replaces it)

  /// True while the player's wall is below its full health.
  bool isDamageWall() const { return damaged; }
  /// Refills the player's wall to the full health of its level.
  void setWallFullHealth() { damaged = false; }
  /// Hands the joining player's wall to that player (networked battles).
  void SetOwnership() {}

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
