#pragma once
// The upgrade card of one hero.
#include "core/HeroKind.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Shows a hero's health and damage at its stored level (level 0 while not owned) with the
/// gains of the next level and that level's coin price. While the hero is not owned the card
/// offers the way to the shop's heroes tab; once owned, its upgrade controls buy the next level
/// through the wallet. It redraws on every change of a hero level while shown.
class UpgradeHeroBtn : public engine::Component {
 public:
  using HeroTypes = HeroKind;

  HeroTypes characterType = HeroTypes::WhiteGhost;   // the hero of the card
  engine::Handle<engine::ui::Text> health;            // health at the current level
  engine::Handle<engine::ui::Text> addHealth;         // health gained per level, "+{0}"
  engine::Handle<engine::ui::Text> damage;            // damage at the current level
  engine::Handle<engine::ui::Text> addDamage;         // damage gained per level, "+{0}"
  engine::Handle<engine::ui::Text> cost;              // coins for the next level
  engine::Handle<engine::ui::Button> unlockbtn;       // shown while not owned: opens the heroes tab
  engine::Handle<engine::GameObject> updateObject;    // the upgrade controls, shown while owned
  engine::Handle<engine::ui::Button> updatebtn;       // buys the next level
  bool isUnlock = false;                              // the hero is owned

  /// Draws the card from the store's hero level and the hero table.
  void init();
  /// The same, as the store's change handler.
  void init(engine::Object* sender);
  /// Shows the way to the shop or the upgrade controls, by ownership.
  void CheckUnlock();
  /// Buys the next level of an owned hero for coins: a refused payment changes nothing;
  /// otherwise the stored level rises, "upgrade" plays and the card draws again.
  void buy();

  /// Listens to its two buttons.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FollowStore();
  void OpenHeroShop();

  engine::RoutineHandle waiting_;  // the routine that waits for the store
};
