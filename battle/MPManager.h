#pragma once
// Battle mana: what the player pays to deploy units. It fills while a battle runs, up to a cap,
// and a mana level-up paid in mana raises both the fill rate and the cap for the rest of the
// battle.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

/// The battle mana of one battle scene. Mana starts at 0 at every battle start, fills in steps of
/// `unitTime` seconds of game time (so not while paused, twice as fast at double speed) while the
/// battle runs, and is reset when the battle ends; it is never stored. The skills `MPSpeed` and
/// `MPStorage` each add 4 thousandths per level to the fill rate and to the cap, and to what a
/// level-up adds to them.
class MPManager : public engine::Component {
 public:
  /// The scene's mana manager: set when it is created (a later one takes over), cleared when it goes.
  static inline MPManager* instance = nullptr;

  engine::Handle<engine::ui::Slider> MPBar;      // the mana bar: 0 to the cap
  engine::Handle<engine::ui::Text> MPtext;       // "MP <mana>/<cap>"
  engine::Handle<engine::ui::Text> levelText;    // the mana level on the level-up button, or "MAX"
  engine::Handle<engine::ui::Text> MPCostText;   // the level-up's price on its button
  engine::Handle<engine::ui::Button> MPBtn;      // the level-up button
  float Initspeed = 0;                           // fill rate of a battle's start, mana per second
  int InitmaxMP = 0;                             // cap of a battle's start
  int maxLevel = 1;                              // the highest mana level
  int InitMPcost = 0;                            // price of the first level-up, in mana
  float currentMP = 0;                           // mana now
  bool isStart = false;                          // a battle runs: mana fills
  int level = 1;                                 // mana level of this battle
  int maxMP = 0;                                 // cap now
  int maxMPInc = 50;                             // what a level-up adds to the cap, before the skill
  int mpAbility = 1;                             // fill factor of the mana-speed ability: 1 or 2
  int MPcost = 0;                                // price of the next level-up
  int MPcostInc = 40;                            // what each level-up adds to the next price
  float speed = 0;                               // fill rate now, mana per second
  float speedInc = 2;                            // what a level-up adds to the rate, before the skill
  float unitTime = 0.1f;                         // one fill step, seconds of game time

  /// Spends `amount` mana when there is at least that much and returns true; otherwise changes
  /// nothing and returns false.
  bool GetMpAndRemove(int amount);
  /// The mana now.
  float GetMPAmount() const { return currentMP; }
  /// The mana level-up (the level-up button). At the highest level it does nothing. Otherwise,
  /// when the mana covers the price, pays it, raises the price by `MPcostInc`, the rate and the
  /// cap by this battle's gains and the level by one; paid or not, the mission counter
  /// `MpMaxLevel` then grows by the level.
  void UpdateLevel();
  /// Start of the mana-speed ability: mana fills twice as fast.
  void increaseMPSpeed() { mpAbility = 2; }
  /// End of the mana-speed ability: mana fills at its normal rate.
  void setNormalMPSpeed() { mpAbility = 1; }

  /// Back to a battle's start: no mana, level 1, no ability, and the rate, cap, price and
  /// per-level gains derived afresh from the configured values and the stored skill levels.
  void StartMine();
  /// Draws the bar, the mana text, the level and the price.
  void UpdateGUI();

  /// Handler of BattleStart: resets, then mana fills.
  void GameStart();
  /// Handler of BattleEnd: mana stops, resets and redraws.
  void ResetValue();
  /// Handler of a change of the stored skills: mana stops until the next battle start, resets
  /// and redraws.
  void init();

  /// The rate gain of a level-up in this battle.
  float SpeedGain() const { return speedGain_; }
  /// The cap gain of a level-up in this battle.
  int MaxMPGain() const { return maxMPGain_; }

  void Awake() override;
  /// Starts the fill routine.
  void Start() override;
  /// Waits until the progress store and the battle controller exist, then follows the battle and
  /// the skills, resets and draws.
  void OnEnable() override;
  /// Stops following the battle and the skills.
  void OnDisable() override;

 private:
  engine::Routine Regenerate();
  engine::Routine Subscribe();
  /// One fill step: the mana grows, the level-up button follows its price, the display redraws.
  void Step();
  /// The level-up button is pressable exactly when the mana covers the price.
  void RefreshButton();

  float speedGain_ = 0;                           // rate gain of a level-up in this battle
  int maxMPGain_ = 0;                             // cap gain of a level-up in this battle
  engine::Handle<engine::ui::Button> clickedBy_;  // the button the level-up listens to
  engine::RoutineHandle waiting_;                 // the routine that waits for the store
};
