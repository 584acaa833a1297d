#pragma once
// The wallet: every earn and spend of coins and gems, and the currency bar that shows them.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

/// The wallet of the current scene. The balances live in the progress store: every read asks
/// it, every change goes through it. A spend that cannot be paid spends nothing, opens the
/// not-enough prompt and returns false. While active, the bar redraws on the store's changes of
/// coins and gems, colony levels and skills.
class CoinManager : public engine::Component {
 public:
  /// The wallet of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline CoinManager* Instance = nullptr;

  engine::Handle<engine::ui::Text> coinTxt;        // coin balance
  engine::Handle<engine::ui::Text> gemTxt;         // gem balance
  engine::Handle<engine::ui::Text> coinperminTxt;  // the bank's income per minute, "+{0}"
  engine::Handle<engine::ui::Slider> slider;       // the bank's one-minute income tick, 0 to 600

  /// The stored coin balance (0 while there is no store).
  int GetCoin() const;
  /// The stored gem balance (0 while there is no store).
  int GetGem() const;
  /// Earns `c` coins (a kill's reward); the store saves and counts the coin missions.
  void AddCoin(int c);
  /// Earns `c` coins and writes the record once more (payouts of the bank, packs and videos).
  void AddCoinandSave(int c);
  /// Earns `c` gems and writes the record once more.
  void AddGem(int c);
  /// Spends `c` coins when the balance covers them and returns true; otherwise changes nothing,
  /// opens the not-enough prompt for coins and returns false.
  bool RemoveCoinandSave(int c);
  /// The same with gems.
  bool RemoveGemandSave(int c);
  /// Redraws the currency bar from the store and the bank.
  void init();

  void Awake() override;
  /// The tick bar follows the bank's tick counter.
  void Update() override;
  /// Waits until the store and the bank exist, then follows the store's changes and redraws (each
  /// time it is shown).
  void OnEnable() override;
  void OnDisable() override;
  /// Writes the whole record once more.
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();

  engine::RoutineHandle waiting_;  // the routine that waits for the store
};
