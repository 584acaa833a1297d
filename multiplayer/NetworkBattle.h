#pragma once
// The networked battle's links to the scene's networked game.
#include <cstdint>

class ArcherManager;
class Health;
class WallManager;
namespace platform {
class NetworkManager;
}

/// Joins the battle of a networked scene to its networked game: every network link of the battle
/// (hits, removals, spawns, hero requests, wall and archer levels and their hand-over, the local
/// device's id), and the walls and archer rows as networked scene objects with their calls.
class NetworkBattle {
 public:
  /// Fills the battle's network links of the loaded scene with `net`.
  static void Link(platform::NetworkManager& net);
  /// Makes one side's wall (its WallManager and Health on one object) and its archer row
  /// networked scene objects of `net` under `wallId` and `archersId`, taking their calls.
  static void AddSide(platform::NetworkManager& net, WallManager& wall, ArcherManager& archers, std::uint32_t wallId,
                      std::uint32_t archersId);
  /// Lets `health`, on a networked object, take the host's hits.
  static void TakeHits(Health& health);
};
