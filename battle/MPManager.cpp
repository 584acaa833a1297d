/*
 * Runs the mana of a battle as a small state machine around isStart. Regenerate ticks for the
 * component's whole life, but Step adds mana only between GameStart and ResetValue, which
 * Subscribe ties to the battle's events. Spending, levelling up and filling all change currentMP
 * and then refresh the button and the display. StartMine derives the rate, cap and gains from the
 * stored skills, so a new skill level takes effect through a reset.
 */
#include "battle/MPManager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "battle/GameManager.h"
#include "core/MissionCounters.h"
#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/SceneInstance.h"

namespace {

/// The skill's share: 4 thousandths per stored level.
float SkillFactor(SkillKind type) {
  SaveSerial* store = SaveSerial::Instance;
  int level = store ? store->GetSkillLevel(type) : 0;
  // Level 25 gives 4 * 25 / 1000 = 0.1, a tenth on top of the base value; without a store the
  // share is 0.
  return 4.0f * static_cast<float>(level) / 1000.0f;
}

/// `key` (an English pattern with {0} and {1}) in the chosen language, filled with the values.
/// A translation that is not a usable pattern falls back to the English one.
template <class... Args>
std::string Localised(const std::string& key, const Args&... args) {
  std::string pattern = LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
  // The pattern is translated text known only at run time, so a broken placeholder shows up as an
  // exception here and not when compiling.
  try {
    return fmt::format(fmt::runtime(pattern), args...);
  } catch (const fmt::format_error&) {
    return fmt::format(fmt::runtime(key), args...);
  }
}

}  // namespace

bool MPManager::GetMpAndRemove(int amount) {
  if (currentMP < static_cast<float>(amount)) return false;
  currentMP -= static_cast<float>(amount);
  RefreshButton();
  UpdateGUI();
  return true;
}

void MPManager::UpdateLevel() {
  if (level >= maxLevel) return;
  if (currentMP >= static_cast<float>(MPcost)) {
    // The current price is paid before it is raised; swapped, the player would be charged
    // MPcostInc too much.
    currentMP -= static_cast<float>(MPcost);
    MPcost += MPcostInc;
    speed += speedGain_;
    level += 1;
    maxMP += maxMPGain_;
  }
  MissionCounters::AddEventVal(MissionKind::MpMaxLevel, level);
  RefreshButton();
  UpdateGUI();
}

void MPManager::StartMine() {
  const float a = SkillFactor(SkillKind::MPSpeed);
  const float b = SkillFactor(SkillKind::MPStorage);
  currentMP = 0;
  level = 1;
  mpAbility = 1;
  speed = Initspeed + Initspeed * a;
  // With speedInc 2 and a share of 0.1, each level-up adds 2.2 to the rate.
  speedGain_ = speedInc + speedInc * a;
  MPcost = InitMPcost;
  maxMP = InitmaxMP + static_cast<int>(b * static_cast<float>(InitmaxMP));
  // The skill's part is cut to whole mana: storage level 7 gives a share of 0.028, and 0.028 * 50
  // = 1.4 adds 1, for a gain of 51.
  maxMPGain_ = maxMPInc + static_cast<int>(b * static_cast<float>(maxMPInc));
}

void MPManager::UpdateGUI() {
  if (engine::ui::Slider* bar = MPBar.get()) {
    bar->SetMaxValue(static_cast<float>(maxMP));
    bar->SetValueWithoutNotify(currentMP);
  }
  // Rounded down so that the text does not promise mana that is not there: 39.9 shows as 39 while
  // a price of 40 is still out of reach.
  if (engine::ui::Text* t = MPtext.get())
    t->text = Localised("MP {0}/{1}", static_cast<int>(std::floor(currentMP)), maxMP);
  const bool more = level < maxLevel;
  if (engine::ui::Text* t = levelText.get())
    t->text = more ? Localised("LEVEL {0}", level) : Localised("MAX");
  if (engine::ui::Text* t = MPCostText.get()) t->text = more ? Localised("{0} MP", MPcost) : std::string();
}

void MPManager::GameStart() {
  StartMine();
  isStart = true;
}

void MPManager::ResetValue() {
  // Filling stops first; StartMine resets the values but leaves isStart alone.
  isStart = false;
  StartMine();
  RefreshButton();
  UpdateGUI();
}

void MPManager::init() { ResetValue(); }

void MPManager::Step() {
  // At a rate of 10 and a unitTime of 0.1, a step adds 1 mana, or 2 while mpAbility is 2; the
  // clamp drops what exceeds the cap.
  currentMP = std::clamp(currentMP + speed * unitTime * static_cast<float>(mpAbility), 0.0f,
                         static_cast<float>(maxMP));
  RefreshButton();
  UpdateGUI();
}

void MPManager::RefreshButton() {
  if (engine::ui::Button* b = MPBtn.get()) b->interactable = currentMP >= static_cast<float>(MPcost);
}

void MPManager::Awake() { engine::PublishInstance(instance, this); }

void MPManager::Start() { StartCoroutine(Regenerate()); }

void MPManager::OnEnable() { waiting_ = StartCoroutine(Subscribe()); }

void MPManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine MPManager::Regenerate() {
  const engine::WaitForSeconds step{unitTime};  // one wait, reused by every step
  for (;;) {
    co_await step;
    if (isStart) Step();
  }
}

engine::Routine MPManager::Subscribe() {
  // Both are needed below: the battle for its events, the store for the skill levels that
  // StartMine reads.
  co_await engine::WaitUntilHolds{[] { return SaveSerial::Instance && GameManager::instance; }};
  GameManager& battle = *GameManager::instance;
  whileEnabled().Add(battle.BattleStart, [this](engine::Object*) { GameStart(); });
  whileEnabled().Add(battle.BattleEnd, [this](engine::Object*, bool) { ResetValue(); });
  whileEnabled().Add(SaveSerial::Instance->ChangedSkillLevel, [this](engine::Object*) { init(); });
  if (!isStart) StartMine();  // shown again during a battle: the battle's mana stays
  // The click listener lasts as long as the component, unlike the subscriptions above, so it is
  // added once; a second one after re-enabling would level up twice per press.
  if (!clickedBy_ && MPBtn) {
    clickedBy_ = MPBtn;
    whileAlive().Add(clickedBy_->onClick, [this] { UpdateLevel(); });
  }
  RefreshButton();
  UpdateGUI();
}
