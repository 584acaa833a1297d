/*
 * Spends skill points on the selected card's skill and keeps the panel in step with the store.
 * SetSkill chooses the card, Upgrade pays through RemoveXp and raises the level, and SetGUI draws
 * the result. Changes of points pass through init, which draws the total and then the detail area.
 * Each time the panel is enabled, Subscribe waits for the store and follows it again.
 */
#include "economy/SkillManager.h"

#include <spdlog/fmt/fmt.h>

#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/SceneInstance.h"
#include "platform/AnalyticsLogger.h"

namespace {

// Without a language manager the English key itself is shown.
std::string Localized(const std::string& key) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
}

}  // namespace

int SkillManager::GetXp() const { return SaveSerial::Instance ? SaveSerial::Instance->GetXp() : 0; }

void SkillManager::AddXp(int c) {
  if (!SaveSerial::Instance) return;
  SaveSerial::Instance->AddXp(c);
  SaveSerial::Instance->SaveGame();
  init();
}

bool SkillManager::RemoveXp(int c) {
  // The balance is checked first, so a refused spend neither writes nor redraws.
  if (!SaveSerial::Instance || GetXp() < c) return false;
  SaveSerial::Instance->AddXp(-c);
  SaveSerial::Instance->SaveGame();
  init();
  return true;
}

void SkillManager::SetSkill(SkillBtn* skill) {
  // The old highlight goes off before the new one comes on, so selecting the same card again
  // leaves it lit.
  if (SkillBtn* old = skillBtn.get()) old->Active(false);
  skillBtn = skill;
  if (skill) skill->Active(true);
  SetGUI();
}

SkillBtn::Skilltype SkillManager::Selected() const {
  const SkillBtn* b = skillBtn.get();
  return b ? b->btnType : SkillBtn::Skilltype::DamageInc;
}

std::string SkillManager::GetSign() const { return Selected() == SkillBtn::Skilltype::UnitCoolDown ? "-" : "+"; }

std::string SkillManager::BonusText(const std::string& sign, int level) {
  // Tenths of a percent: level 7 gives 28 / 10, shown as 2.8%.
  return fmt::format("{0}{1}%", sign, static_cast<float>(level * 4) / 10.0f);
}

void SkillManager::SetGUI() {
  SkillBtn* selected = skillBtn.get();
  if (!selected || !SaveSerial::Instance) return;
  int level = SaveSerial::Instance->GetSkillLevel(selected->btnType);
  std::string sign = GetSign();
  if (engine::ui::Text* t = detailsTxt.get()) t->text = Localized(selected->details);
  if (engine::ui::Text* t = curvalTxt.get()) t->text = BonusText(sign, level);
  bool full = level >= SkillBtn::kMaxLevel;
  if (engine::ui::Button* b = upgradeBtn.get()) b->interactable = !full;
  if (engine::ui::Text* t = nexvalTxt.get()) t->text = full ? Localized("MAX") : BonusText(sign, level + 1);
  // The card draws its level by itself only once, at its start, so later changes reach it from
  // here.
  selected->init();
}

void SkillManager::Upgrade() {
  SkillBtn* selected = skillBtn.get();
  SaveSerial* store = SaveSerial::Instance;
  // RemoveXp stands last because it spends the point: a missing card, a missing store or a full
  // skill stops the chain before anything is paid.
  if (selected && store && store->GetSkillLevel(selected->btnType) < SkillBtn::kMaxLevel && RemoveXp(1)) {
    platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::UpgradeSkill, "skill",
                                                  SkillBtn::Name(selected->btnType));
    store->AddSkillLevel(selected->btnType);
    if (AudioManager::instance) AudioManager::instance->play("upgrade");
  }
  // RemoveXp has already redrawn, but before the level was raised, so the detail area is drawn
  // again.
  SetGUI();
}

void SkillManager::init() {
  engine::ui::Text* points = xpAmountTxt.get();
  if (!points) return;
  points->text = std::to_string(GetXp());
  SetGUI();
}

void SkillManager::Awake() { engine::PublishInstance(Instance, this); }

void SkillManager::OnEnable() {
  if (SkillBtn* b = skillBtn.get()) b->Active(true);
  // The listener lasts as long as the component, not just while it is enabled. Without the flag,
  // reopening the panel would add a second one and a click would upgrade twice.
  if (engine::ui::Button* b = upgradeBtn.get(); b && !clickBound_) {
    whileAlive().Add(b->onClick, [this] { Upgrade(); });
    clickBound_ = true;
  }
  waiting_ = StartCoroutine(Subscribe());
}

void SkillManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine SkillManager::Subscribe() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(store.ChangedCoinGem, [this](engine::Object*) { init(); });
  init();
}
