#pragma once
// The archers on the walls of a battle.
#include "engine/Component.h"

/// The archers on the walls. For now it holds only what the battle controller asks of it; the
/// archers themselves join here.
class ArcherManager : public engine::Component {
 public:
  /// Hands the joining player's archers to that player (networked battles).
  void SetOwnership() {}
};
