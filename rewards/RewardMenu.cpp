/*
 * Shows the login reward and the daily missions as two tabs with a shared countdown, and carries
 * out the login reward's claim. Until DailyReward is loaded both panels stay hidden;
 * ShowOnceLoaded then opens the tab held in isOpenReward. A claim runs from RewardButton into
 * Collect, which builds the popup rows, pays through DailyReward, stores the claimed day and
 * triggers the animation. Missions use only the popup, through EventCoinCollect.
 */
#include "rewards/RewardMenu.h"

#include <algorithm>
#include <vector>

#include "battle/AbilityManager.h"
#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/World.h"
#include "rewards/DailyEventManager.h"
#include "rewards/RewarAmount.h"
#include "rewards/RewardNotificationIconManager.h"

namespace {

std::string Localize(const std::string& english) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(english) : english;
}

std::string TwoDigits(std::int64_t n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

bool Loaded() { return DailyReward::Instance && DailyReward::Instance->GetIsLoad(); }

void Show(const engine::Handle<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void RewardMenu::Awake() { engine::PublishInstance(Instance, this); }

void RewardMenu::Start() {
  if (notificationToggle)
    whileAlive().Add(notificationToggle->onValueChanged, [this](bool on) { ToggleValueChanged(on); });
  if (LanguageManager* language = LanguageManager::Instance)
    whileAlive().Add(language->ChangedLocalization, [this](engine::Object*) {
      if (Loaded()) ReadLabels();
      // The English key is kept in titleKey_ because the label itself holds translated text, which
      // couldn't be looked up again.
      if (titleText && !titleKey_.empty()) titleText->text = Localize(titleKey_);
    });
  StartCoroutine(ShowOnceLoaded());
}

engine::Routine RewardMenu::ShowOnceLoaded() {
  Show(rewadPanel, false);
  Show(eventPanel, false);
  co_await engine::WaitUntilHolds{Loaded};
  // Passes the current value back in, since OpenMene shows the panels and sets title and colours
  // only after loading.
  OpenMene(isOpenReward);
  ReadLabels();
  if (timetxt) timetxt->text = getTimeTxt();
  // Set without notifying, otherwise showing the stored preference would call ToggleValueChanged
  // and write it again.
  if (notificationToggle) notificationToggle->SetIsOnWithoutNotify(DailyReward::GetRewardNotificationSend() == 1);
}

void RewardMenu::ReadLabels() {
  rewardString = Localize("Daily reward refresh in");
  eventString = Localize("Daily missions refresh in");
}

void RewardMenu::FixedUpdate() {
  if (timetxt) timetxt->text = getTimeTxt();
}

std::string RewardMenu::FormatCountdown(const std::string& label, std::int64_t ticks) {
  // Each unit is cut to its own range: 65,109 seconds' worth of ticks give 18, 5 and 9, shown as
  // "18:05:09".
  std::int64_t hours = ticks / DateTime::TicksPerHour % 24;
  std::int64_t minutes = ticks / DateTime::TicksPerMinute % 60;
  std::int64_t seconds = ticks / DateTime::TicksPerSecond % 60;
  return label + ": " + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string RewardMenu::getTimeTxt() const {
  // Both tabs depend on the login reward being loaded, even the missions countdown.
  if (!Loaded()) return Localize("Unable to load Reward panel");
  if (isOpenReward) return FormatCountdown(rewardString, DailyReward::Instance->GetTime());
  if (!DailyEventManager::Instance) return Localize("Unable to load Reward panel");
  return FormatCountdown(eventString, DailyEventManager::Instance->GetTime());
}

void RewardMenu::Colour(const engine::Handle<ChangeTxtColour>& label, const std::string& hex) {
  if (label) label->ChangeColour(hex);
}

void RewardMenu::OpenMene(bool isReward) {
  // Returns before the chosen tab is recorded, so a call made too early doesn't change which tab
  // opens after loading.
  if (!Loaded()) {
    Show(rewadPanel, false);
    Show(eventPanel, false);
    return;
  }
  titleKey_ = isReward ? "Daily Rewards" : "Daily Missions";
  if (titleText) titleText->text = Localize(titleKey_);
  // Must be set before getTimeTxt below, which picks its label and clock by it.
  isOpenReward = isReward;
  Show(rewadPanel, isReward);
  Show(eventPanel, !isReward);
  Colour(rewardBtn, isReward ? openColour : closeColour);
  Colour(eventBtn, isReward ? closeColour : openColour);
  if (timetxt) timetxt->text = getTimeTxt();
}

void RewardMenu::ClearRows() {
  if (rewardAmountTransform)
    for (engine::GameObject* row : std::vector<engine::GameObject*>(rewardAmountTransform->children()))
      world().Destroy(row);
  rows_ = 0;
}

void RewardMenu::AddRow(const std::string& texture, int amount) {
  if (!rewarAmount || !rewardAmountTransform) {
    engine::Debug::LogError("RewardMenu: no popup row to show a reward of {}", amount);
    return;
  }
  engine::GameObject* row = rewarAmount.InstantiateUnder(rewardAmountTransform.get());
  // Read from the new row before it is moved, so it is the template's own position and doesn't
  // drift as rows are added.
  const float home = engine::ui::RectOf(*row) ? engine::ui::RectOf(*row)->anchoredPosition.x : 0.0f;
  ++rows_;
  // The rows stand side by side, centred where the template puts one.
  int i = 0;
  for (engine::GameObject* shown : rewardAmountTransform->children()) {
    // Rows that ClearRows has just destroyed can still be among the children; counting them would
    // push the new rows off centre.
    if (shown->pendingDestroy()) continue;
    if (auto* rect = engine::ui::RectOf(*shown))
      rect->anchoredPosition.x = home + rowSpacing * (static_cast<float>(i) - static_cast<float>(rows_ - 1) / 2.0f);
    ++i;
  }
  if (auto* line = row->GetComponent<RewarAmount>()) {
    line->SetImage(texture);
    line->SetTxt(std::to_string(amount));
  }
}

// Pays nothing; the caller has to grant the coins itself.
void RewardMenu::EventCoinCollect(int amount) {
  ClearRows();
  AddRow(DailyReward::Instance ? DailyReward::Instance->GetRewardImage(DailyReward::rewardType::coin) : "", amount);
  if (panelAnimator) panelAnimator->SetTrigger(kCollectTrigger);
}

void RewardMenu::CollectAbilities(DailyReward::dayType day, int draws) {
  std::vector<std::pair<AbilityKind, int>> drawn;  // kinds in the order of their first draw
  // All draws are counted before anything is granted, so each kind gets one row and one grant.
  // Four draws of kinds A, B, A, A give a row of 3 and a row of 1.
  for (int i = 0; i < draws; ++i) {
    auto kind = AbilityManager::kAll[engine::Random::Range(0, 6)];
    auto it = std::find_if(drawn.begin(), drawn.end(), [kind](const auto& d) { return d.first == kind; });
    if (it == drawn.end()) drawn.emplace_back(kind, 1);
    else ++it->second;
  }
  for (const auto& [kind, count] : drawn) {
    std::string picture;
    // A missing picture doesn't stop the grant; the row is added with an empty sprite name.
    if (AbilityManager::Instance) picture = AbilityManager::Instance->GetAbilityImage(kind);
    else engine::Debug::LogError("RewardMenu: no ability manager gives the picture of a won ability");
    AddRow(picture, count);
    // Each call starts DailyReward's evaluation again and logs a grant, so a day that wins three
    // kinds logs three.
    DailyReward::Instance->Collect(day, kind, count);
  }
}

void RewardMenu::Collect(DailyReward::dayType day) {
  DailyReward* daily = DailyReward::Instance;
  // GetReward returns a copy, which matters because the grants below rebuild the reward map while
  // this value is still in use. Whether the day is today's and unclaimed isn't checked here;
  // RewardButton enables only such a day.
  std::optional<DailyReward::Reward> reward = daily ? daily->GetReward(day) : std::nullopt;
  if (!reward || !SaveSerial::Instance) {
    engine::Debug::LogError("RewardMenu: no login reward to claim for {}", DailyReward::DayName(day));
    return;
  }
  ClearRows();
  const int amount = reward->GetAmount();
  switch (reward->GetRewardType()) {
    case DailyReward::rewardType::coin:
    case DailyReward::rewardType::gem:
      AddRow(daily->GetRewardImage(reward->GetRewardType()), amount);
      daily->Collect(day, reward->GetRewardType(), amount);
      break;
    case DailyReward::rewardType::ability:
      CollectAbilities(day, amount);
      break;
    case DailyReward::rewardType::all:
      AddRow(daily->GetRewardImage(DailyReward::rewardType::gem), amount);
      // The same amount is used twice: an amount of 5 pays 5 gems and then makes 5 ability draws.
      daily->Collect(day, DailyReward::rewardType::gem, amount);
      CollectAbilities(day, amount);
      break;
  }
  // Marks the claim and must follow in the same frame as the grants. Claiming day3 stores 3, so
  // with two whole days passed the evaluation gets 2 - 3 < 0 and reports the day as collected;
  // without it the day would open again.
  SaveSerial::Instance->SetRewardCollectDays(static_cast<int>(day) + 1);
  if (RewardNotificationIconManager::Instance) RewardNotificationIconManager::Instance->RemoveReward();
  else engine::Debug::LogError("RewardMenu: no badge manager hears that the login reward was claimed");
  if (panelAnimator) panelAnimator->SetTrigger(kCollectTrigger);
}

// Written as exactly 1 or 0, because the toggle is shown as on only for 1.
void RewardMenu::ToggleValueChanged(bool on) { DailyReward::SetRewardNotificationSend(on ? 1 : 0); }
