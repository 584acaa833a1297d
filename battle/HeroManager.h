#pragma once
// The heroes of a battle and their purchase.
#include <functional>
#include <map>

#include "battle/HeroData.h"
#include "core/HeroKind.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"

class CustomizeCraracter;

/// Keeps the player's owned heroes on the field: every owned hero is placed when the scene is
/// ready, at every battle start and whenever a hero's level changes; a hero still alive is given
/// its new level instead of a second copy. It holds the heroes' bodies and sells a hero for gems.
/// One per battle scene.
class HeroManager : public engine::Component {
 public:
  /// The four heroes.
  using HeroTypes = HeroKind;

  /// Where the heroes reach the wallet and the networked game; the scene's build fills them, and
  /// an unset link logs an error when called.
  struct Links {
    Links();
    /// Spends gems through the wallet of the scene; false (nothing spent) when they do not suffice.
    std::function<bool(int gems)> removeGem;
    /// Networked battles: asks the host to make the hero on this device's side.
    std::function<void(HeroTypes hero, int level, bool isEnymy)> spawnMul;
  };
  /// The links of the loaded scene.
  static Links& links();

  /// The hero manager of the loaded scene.
  static inline HeroManager* Instance = nullptr;

  HeroData WhiteGhost;   // the white ghost's body
  HeroData BlueGhost;    // the blue ghost's body
  HeroData WhiteReaper;  // the white reaper's body
  HeroData BlueReaper;   // the blue reaper's body
  std::map<HeroTypes, engine::Handle<CustomizeCraracter>> herolist;  // the last unit made for each hero

  /// The body of `types` (WhiteGhost's for a value outside the four).
  const HeroData* GetHeroData(HeroTypes types) const;
  /// Records the unit made for `type`, in place of any earlier one.
  void SetHero(HeroTypes type, CustomizeCraracter& customizeCraracter);
  /// Buys `type` for its gem price: nothing when it is owned already or the gems do not suffice
  /// (the wallet says so); otherwise level 1 is stored, which places the hero at once, and
  /// "upgrade" plays.
  void Buy(HeroTypes type);
  /// Places every owned hero: a living one takes its stored level, a missing one is made at it.
  /// A hero that has fallen stays down until it is gone.
  void init();

  void Awake() override;
  /// Waits for the progress store, then follows the hero levels and the battle's start; the
  /// first time it also places the heroes.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Follow();

  engine::RoutineHandle waiting_;  // the routine that waits for the store
  bool placed_ = false;            // the heroes were placed once in this scene
};
