#pragma once
// A skill's card on the skill panel: its level, and the button that selects it.
#include <string>
#include <string_view>

#include "core/SkillKind.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// One skill's card: shows the skill's stored level and, when pressed, makes it the selected
/// skill of the scene's skill panel. It draws its level once the progress store exists; after
/// that the panel redraws it whenever it is the selected card.
class SkillBtn : public engine::Component {
 public:
  /// The seven skills; each level is worth 4 thousandths of what it raises.
  using Skilltype = SkillKind;

  /// The number of skills.
  static constexpr int kCount = kSkillCount;
  /// The highest stored level of a skill.
  static constexpr int kMaxLevel = kMaxSkillLevel;

  /// The member name of `type` ("DamageInc", ...), as the analytics events name it.
  static std::string_view Name(Skilltype type);

  Skilltype btnType = Skilltype::DamageInc;     // the skill
  engine::Handle<engine::ui::Text> levelTxt;    // the skill's level, plain digits
  engine::Handle<engine::ui::Button> button;    // selects the skill
  std::string details;                          // English key of the skill's description
  engine::Handle<engine::GameObject> glow;      // the selection highlight
  int level = 0;                                // unused: the level is always read from the store

  /// Draws the stored level of the skill into `levelTxt` (nothing while there is no store).
  void init();
  /// Makes this the selected skill of the scene's skill panel.
  void BtnClick();
  /// Shows or hides the selection highlight.
  void Active(bool isActive);
  /// The English key of the description.
  const std::string& GetDetails() const { return details; }
  /// The skill.
  Skilltype GetSkillType() const { return btnType; }

  /// Listens to `button` and draws once the progress store exists.
  void Start() override;

 private:
  engine::Routine DrawWhenStored();
};
