#pragma once
// The upgrade card of one of the player's unit types.
#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

/// Shows the health and damage of its unit type at the stored level with what the next level
/// gains, and the coin price of that level; `buy` pays it through the wallet and raises the
/// stored level. Every unit type can be upgraded from the start. Each time it is shown it draws
/// at once and again whenever the stored wave changes.
class UpdateCharacterButton : public engine::Component {
 public:
  using CharacterType = FighterKind;

  CharacterType characterType = CharacterType::Sword;  // the unit type of the card
  engine::Handle<engine::ui::Text> health;              // health at the current level
  engine::Handle<engine::ui::Text> addHealth;           // health gained per level, "+{0}"
  engine::Handle<engine::ui::Text> damage;              // damage at the current level
  engine::Handle<engine::ui::Text> addDamage;           // damage gained per level, "+{0}"
  engine::Handle<engine::ui::Text> cost;                // coins for the next level
  engine::Handle<engine::ui::Text> unlockTxt;           // the lock text; hidden, every type is open
  engine::Handle<engine::GameObject> updateObject;      // the upgrade controls; shown
  bool isUnlock = false;                                // the card may buy

  /// Draws the card from the store's level and stat table.
  void init();
  /// The same, as the store's change handler.
  void init(engine::Object* sender);
  /// Opens the card: every unit type is available.
  void CheckUnlock();
  /// Buys the next level for coins: a refused payment (the wallet opens its prompt) changes
  /// nothing; otherwise the stored level rises, "upgrade" plays and the card draws again.
  void buy();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FollowStore();

  engine::RoutineHandle waiting_;  // the routine that waits for the store
};
