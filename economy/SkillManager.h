#pragma once
// The skill panel: the unspent skill points, the selected skill's bonus and its upgrade.
#include <string>

#include "economy/SkillBtn.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// The skill panel of the current scene. One skill point buys one level of the selected skill,
/// up to level 25; every level adds 4 thousandths (0.4 %) to what the skill raises
/// (`UnitCoolDown` takes them off the deploy cooldown). The points and levels live in the
/// progress store. While active, the panel redraws on the store's changes of coins and gems.
class SkillManager : public engine::Component {
 public:
  /// The skill panel of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline SkillManager* Instance = nullptr;

  engine::Handle<engine::ui::Text> xpAmountTxt;  // unspent skill points; without it the panel draws nothing
  engine::Handle<engine::ui::Text> detailsTxt;   // description of the selected skill
  engine::Handle<engine::ui::Text> curvalTxt;    // its current bonus, "+2.8%"
  engine::Handle<engine::ui::Text> nexvalTxt;    // its bonus after the next level, or "MAX"
  engine::Handle<engine::ui::Button> upgradeBtn; // raises the selected skill
  engine::Handle<SkillBtn> skillBtn;             // the selected skill's card (the scene sets the first)

  /// Unspent skill points (0 while there is no store).
  int GetXp() const;
  /// Adds `c` skill points (a player level-up), writes the record and redraws.
  void AddXp(int c);
  /// Spends `c` points when that many are unspent, writes the record, redraws and returns true;
  /// otherwise changes nothing, shows nothing and returns false.
  bool RemoveXp(int c);
  /// Selects `skill`: moves the highlight to its card and draws the detail area.
  void SetSkill(SkillBtn* skill);
  /// Draws the detail area of the selected skill: description, current bonus, next bonus or
  /// "MAX" (then the upgrade button is not interactable) and the card's level.
  void SetGUI();
  /// "-" for `UnitCoolDown`, "+" for the other skills (of the selected skill).
  std::string GetSign() const;
  /// Raises the selected skill below level 25 for one point: logs "upgrade_skill", stores the
  /// level (which counts the skill mission) and plays "upgrade". Without a point nothing
  /// changes. Redraws the detail area in every case.
  void Upgrade();
  /// Redraws the points and the detail area (nothing without `xpAmountTxt`).
  void init();

  /// The bonus shown for `level` with `sign`: "+0%", "+0.4%", "-2%".
  static std::string BonusText(const std::string& sign, int level);

  void Awake() override;
  /// Highlights the selected card, binds the upgrade button (once), then waits until the store
  /// exists, follows its changes and redraws (each time it is shown).
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Subscribe();
  SkillBtn::Skilltype Selected() const;

  bool clickBound_ = false;        // the upgrade button is listened to (from the first OnEnable)
  engine::RoutineHandle waiting_;  // the routine that waits for the store
};
