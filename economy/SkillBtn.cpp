/*
 * Draws one skill's stored level and passes its click to the skill panel. The panel calls back
 * into Active for the highlight and into init for the level, so the card never decides by itself
 * whether it is selected.
 */
#include "economy/SkillBtn.h"

#include <array>
#include <string>

#include "core/SaveSerial.h"
#include "economy/SkillManager.h"

std::string_view SkillBtn::Name(Skilltype type) {
  // Indexed by the enum's value, so the order must match SkillKind. A value outside the table
  // yields an empty name.
  static constexpr std::array<std::string_view, kCount> kNames{
      "DamageInc", "ExPerKill", "GoldPerKill", "GoldPerColony", "MPSpeed", "MPStorage", "UnitCoolDown"};
  auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

void SkillBtn::init() {
  if (!SaveSerial::Instance) return;
  if (engine::ui::Text* t = levelTxt.get()) t->text = std::to_string(SaveSerial::Instance->GetSkillLevel(btnType));
}

void SkillBtn::BtnClick() {
  if (SkillManager::Instance) SkillManager::Instance->SetSkill(this);
}

void SkillBtn::Active(bool isActive) {
  if (engine::GameObject* g = glow.get()) g->SetActive(isActive);
}

void SkillBtn::Start() {
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { BtnClick(); });
  StartCoroutine(DrawWhenStored());
}

engine::Routine SkillBtn::DrawWhenStored() {
  co_await engine::WaitForInstance(SaveSerial::Instance);
  init();
}
