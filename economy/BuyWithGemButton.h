#pragma once
// The shop's offer of one hero for gems.
#include "battle/HeroManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Offers one hero for its gem price once the stored wave reaches the hero's unlock wave; until
/// then it says at which wave, and once the hero is owned it is spent. A press buys through the
/// scene's hero manager. A won wave in the same scene unlocks the offer at once.
class BuyWithGemButton : public engine::Component {
 public:
  HeroManager::HeroTypes itemtype = HeroManager::HeroTypes::WhiteGhost;  // the hero offered
  engine::Handle<engine::ui::Text> priceText;   // the gem price; hidden unless it can be bought
  engine::Handle<engine::ui::Text> unlockText;  // the wave that unlocks it; hidden once unlocked
  engine::Handle<engine::ui::Button> button;    // buy

  /// Draws the offer: locked (the unlock wave shown, not pressable), for sale (the price shown,
  /// pressable) or owned (neither shown, not pressable).
  void init();
  /// Draws the offer again.
  void SetPrice() { init(); }
  /// Buys the hero through the scene's hero manager, then draws the offer again.
  void Buy();

  /// Listens to `button` and, once the progress store exists, draws and follows the stored wave
  /// and the chosen language.
  void Start() override;

 private:
  engine::Routine DrawWhenStored();
};
