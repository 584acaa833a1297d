#pragma once
// The battle button of one timed ability.
#include "core/AbilityKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Fires its ability through the scene's ability manager, shows how many charges the player
/// owns, and while the ability runs is off with its fill showing the time left. A battle's start
/// and end clear the fill and make it pressable again.
class AbilityButton : public engine::Component {
 public:
  AbilityKind abilityType = AbilityKind::heal;      // the ability fired
  engine::Handle<engine::ui::Text> amountTxt;      // the owned count
  engine::Handle<engine::ui::Button> button;       // the pressable control
  engine::Handle<engine::ui::Image> timeImage;     // its fill: the part of the duration left

  /// The press: fires the ability.
  void ApplyAbility();
  /// Shows the owned count.
  void initAmount();
  /// Handler of a battle's start and end: no fill, pressable.
  void init();

  void Start() override;

 private:
  engine::Routine Subscribe();
};
