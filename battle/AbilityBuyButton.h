#pragma once
// The shop button of one timed ability.
#include "core/AbilityKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Buys one charge of its ability for gems through the scene's ability manager and shows the
/// price and how many charges the player owns.
class AbilityBuyButton : public engine::Component {
 public:
  AbilityKind itemtype = AbilityKind::heal;         // the ability sold
  engine::Handle<engine::ui::Text> priceText;      // the gem price
  engine::Handle<engine::ui::Text> amountText;     // the owned count
  engine::Handle<engine::ui::Button> button;       // the pressable control

  /// The press: buys one charge, then draws the price again.
  void Buy();
  /// Shows the owned count.
  void initAmount();

  void Start() override;

 private:
  void DrawPrice();
  engine::Routine Subscribe();
};
