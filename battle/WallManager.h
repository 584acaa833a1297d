#pragma once
// The walls of a battle: the level each wall shows, its segments' sprites and its maximum health.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class Health;

/// One wall a side defends: the player's wall of the wave battle, or either side's wall of a
/// networked battle. Its level picks the upgrade tier of each segment (the children of the wall's
/// object that draw a sprite, in sibling order; the wall's own sprite when it has none) and its
/// maximum health. Every layout refills the wall. It lays itself out from the saved wall level
/// once the progress store exists, again on every wall upgrade, at battle start and at battle end.
class WallManager : public engine::Component {
 public:
  /// Where a networked battle joins in. Outside one, none is asked.
  struct Links {
    Links();
    /// This device is the host of the networked battle (false when unset).
    std::function<bool()> isHost;
    /// The connected devices' ids, the host's among them.
    std::function<std::vector<unsigned long long>()> connectedClients;
    /// Hands the wall's networked object to the device `clientId`.
    std::function<void(WallManager& wall, unsigned long long clientId)> changeOwnership;
    /// From the wall's owner to the host: the wall's level (answered by initServerRpc there).
    std::function<void(WallManager& wall, int level)> sendInitServerRpc;
    /// From the host to every device, itself included: the wall's level (initClientRpc there).
    std::function<void(WallManager& wall, int level)> sendInitClientRpc;
  };
  /// The links of the loaded scene (a networked battle fills them); an unset link logs an error
  /// when called.
  static Links& links();

  /// The wall manager that started last: the player's wall.
  static inline WallManager* Instance = nullptr;

  std::vector<std::string> wallImages;  // a segment's sprite sheet by upgrade tier, lowest first
  engine::Handle<Health> wall;          // the wall's hit points; when unset, `damaged` stands in
  bool damaged = false;                 // without hit points: the wall is below its full health
  int initHealthAmount = 400;           // maximum health before the level's share
  int addHealthAmount = 100;            // maximum health added per step of the level
  bool isOther = false;                 // the joining player's wall of a networked battle
  int level = 27;                       // the level the wall shows

  /// Single-player layout: the saved wall level, its segments and its maximum.
  void init();
  /// Networked layout: level `l`, its segments and the linear maximum.
  void init(int l);
  /// On a wall upgrade and at battle start: in a networked battle the owner of this wall sends
  /// its saved level (the host to every device, the client through the host); else init().
  void init(engine::Object* sender);
  /// At battle end, won or lost: init() in every mode.
  void ResetValue(engine::Object* sender, bool won);
  /// The single-player maximum for the shown level again, which refills the wall.
  void setWallFullHealth();
  /// True while the wall is below its maximum.
  bool isDamageWall() const;
  /// On the host only, for the joining player's wall: hands it to the connected device that is
  /// not the host.
  void SetOwnership();
  /// On the host, from the wall's owner: sends level `l` to every device.
  void initServerRpc(int l);
  /// On every device, from the host: lays the wall out at level `l`.
  void initClientRpc(int l) { init(l); }

  /// The single-player maximum at level `l`: init + add × the square root of l cubed, truncated.
  int MaxHealth(int l) const;
  /// The networked maximum at level `l`: init + l × add.
  int MulMaxHealth(int l) const { return initHealthAmount + l * addHealthAmount; }
  /// The tier that segment `i` of `count` shows at level `l`, limited to `tiers` sprites.
  static int SegmentTier(int l, int i, int count, int tiers);
  /// Shows level `l` on the segments of `wall` (its children that draw a sprite, in sibling
  /// order; its own sprite when it has none), each at its tier of `wallImages`.
  static void ShowSegments(engine::GameObject& wall, const std::vector<std::string>& wallImages, int l);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Waits for the progress store, then subscribes and lays the wall out.
  engine::Routine Subscribe();
  void Layout(int l, int maxHealth);
  void SetMax(int maxHealth);

  engine::RoutineHandle waiting_;  // the routine that waits for the progress store
};
