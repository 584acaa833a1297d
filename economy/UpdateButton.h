#pragma once
// A building upgrade card: the wall, the wall's archers, the bank or the army capacity.
#include "core/UpgradeKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Shows the level of its building and the price of the next step, and buys that step through
/// the wallet: walls and archers for coins, the bank and the army capacity for gems. The price
/// follows a closed formula of the level at every draw. The card listens to no change event: it
/// redraws after its own purchases.
class UpdateButton : public engine::Component {
 public:
  /// The four building upgrade cards; also the key of the store's price table.
  using BtnType = UpgradeKind;

  /// The stored army capacity at which army purchases end.
  static constexpr int kMaxTroop = 50;

  engine::Handle<engine::ui::Text> levelTxt;  // the level shown
  engine::Handle<engine::ui::Text> costTxt;   // the price of the next step
  BtnType type = BtnType::wall;               // which level the card raises
  engine::Handle<engine::ui::Button> btn;     // the buy button

  /// Buys the next step: pays its price through the wallet (which opens the not-enough prompt
  /// when it cannot), raises the stored level, plays "upgrade" and draws the card again. A full
  /// army capacity buys nothing.
  void Buy();
  /// Draws the level shown and the price of the next step; a full army capacity disables `btn`.
  void init();

  /// The level shown for a stored value `stored` of `type` (the army shows its capacity / 5).
  static int LevelShown(BtnType type, int stored);
  /// The price of the next step from the stored value `stored` of `type`.
  static int Price(BtnType type, int stored);

  /// Listens to `btn` and draws once the progress store exists.
  void Start() override;

 private:
  engine::Routine DrawWhenStored();
  int Stored() const;
};
