/*
 * Works out which day of the seven-day streak it is from two stored values, the start of the
 * streak and the number of days claimed, and pays that day's reward. Start and every grant go
 * through init, which lowers isLoad, restarts the evaluation routine and raises ChangeReward;
 * listeners then wait for isLoad before they read the day. Collect only pays: its caller must
 * store the new count of claimed days in the same frame, because the evaluation reads it
 * afterwards.
 */
#include "rewards/DailyReward.h"

#include <algorithm>
#include <cmath>

#include "core/NotificationConsole.h"
#include "core/SaveSerial.h"
#include "core/WorldTime.h"
#include "core/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "platform/AnalyticsLogger.h"
#include "platform/Preferences.h"
#include "rewards/RewardImage.h"
#include "rewards/RewardNotificationIconManager.h"

namespace {

using Day = DailyReward::dayType;
using Type = DailyReward::rewardType;

// Whole days of the span from `from` to `to`, truncated toward zero.
std::int64_t WholeDays(const DateTime& from, const DateTime& to) {
  // 47 hours give 1. Five hours backwards give 0, not -1.
  return (to.Ticks() - from.Ticks()) / DateTime::TicksPerDay;
}

DateTime NetworkNow() { return WorldTime::Instance->GetCurrentDateTime(); }

// The root of the wave level over `divisor`, whole, between 1 and 100.
int Capped(int waveLevel, float divisor) {
  // The cast drops the fraction: level 31 over 1.5 is about 20.7, whose root 4.5 becomes 4. Level
  // 1 would give 0 and is raised to 1, so a day pays at least one.
  auto root = static_cast<int>(std::sqrt(static_cast<float>(waveLevel) / divisor));
  return root <= 1 ? 1 : std::min(root, 100);
}

}  // namespace

DailyReward::DailyReward() = default;
DailyReward::~DailyReward() = default;

std::map<Day, DailyReward::Reward> DailyReward::RewardMapFor(int w) {
  // Only the coins have no upper limit. At wave level 31, day1 pays 562 coins, day2 and day3 pay
  // 4, and day4 to day7 pay 5, since the smaller divisor gives a larger root.
  return {
      {Day::day1, Reward(static_cast<int>(std::sqrt(static_cast<float>(w)) * 101.0f), Type::coin)},
      {Day::day2, Reward(Capped(w, 1.5f), Type::gem)},
      {Day::day3, Reward(Capped(w, 1.5f), Type::ability)},
      {Day::day4, Reward(Capped(w, 1.2f), Type::gem)},
      {Day::day5, Reward(Capped(w, 1.2f), Type::ability)},
      {Day::day6, Reward(Capped(w, 1.2f), Type::gem)},
      {Day::day7, Reward(Capped(w, 1.2f), Type::all)},
  };
}

void DailyReward::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void DailyReward::Start() {
  // A further copy of the manager is not the Instance and must not start an evaluation of its own.
  if (Instance == this) init();
}

void DailyReward::init() {
  // Has to fall before ChangeReward is raised, or the day buttons would redraw at once from the
  // old day.
  isLoad = false;
  GenerateRewardMap();
  // One claim can call init several times, once for each grant; stopping the earlier routine
  // leaves a single evaluation running.
  StopCoroutine(evaluating_);
  evaluating_ = StartCoroutine(EvaluateDay());
  ChangeReward.Raise(this);
}

void DailyReward::GenerateRewardMap() {
  rewardMap = RewardMapFor(SaveSerial::Instance ? SaveSerial::Instance->GetWaveLevel() : 1);
}

// From the next frame on, so that a claim that grants and then stores its day has finished.
engine::Routine DailyReward::EvaluateDay() {
  co_await engine::WaitUntil{[] {
    return WorldTime::Instance && WorldTime::Instance->getIsload() && SaveSerial::Instance;
  }};
  GenerateRewardMap();  // the store may have come after the first build of the map
  Evaluate();
  // Set before the wait for the badge manager, so the buttons and the menu don't depend on that
  // manager being there.
  isLoad = true;
  RewardNotificationIconManager& badges = co_await engine::WaitForInstance(RewardNotificationIconManager::Instance);
  if (isColleced) badges.RemoveReward();
  else badges.AddReward();
}

void DailyReward::Evaluate() {
  SaveSerial& store = *SaveSerial::Instance;
  DateTime now = NetworkNow();
  std::int64_t a = WholeDays(store.GetLastRewadCollectStartDate(), now);
  std::int64_t b = store.GetRewardCollectDays();
  // With a whole days passed and b days claimed, a = 2 and b = 3 means today is claimed, while a =
  // 2 and b = 2 means it is still open.
  isColleced = a - b < 0;
  // A period was missed (a = 2, b = 1) or all seven are over. The new streak starts at this
  // moment, so its periods also change at this time of day.
  if (a - b > 0 || a >= 7) {
    store.SetLastRewadCollectStartDate(now);
    store.SetRewardCollectDays(0);
    currentday = Day::day1;
  } else {
    currentday = a >= 0 && a <= 6 ? static_cast<Day>(a) : Day::day1;
  }
}

std::optional<DailyReward::Reward> DailyReward::GetReward(dayType day) const {
  auto it = rewardMap.find(day);
  if (it == rewardMap.end()) return std::nullopt;
  return it->second;
}

std::string DailyReward::GetRewardImage(rewardType type) const {
  for (const RewardImage& image : rewardTypeImges)
    if (image.rewardType == type) return image.texture;
  return {};
}

std::string DailyReward::GetRewardImage(dayType day) const {
  std::optional<Reward> reward = GetReward(day);
  return reward ? GetRewardImage(reward->GetRewardType()) : std::string{};
}

void DailyReward::Collect(dayType day, rewardType type, int amount) {
  if (type == rewardType::gem) SaveSerial::Instance->AddGem(amount);
  else if (type == rewardType::coin) SaveSerial::Instance->AddCoin(amount);
  // Comes after the payment, so that the map is rebuilt and the listeners are told once the store
  // holds the grant.
  init();
  LogGrant(day);
}

void DailyReward::Collect(dayType day, AbilityKind ability, int amount) {
  SaveSerial::Instance->AddAbility(ability, amount);
  init();
  LogGrant(day);
}

void DailyReward::LogGrant(dayType day) {
  platform::AnalyticsLogger::Current().LogEvent(kAnalyticsEvent, "day", DayName(day));
}

std::int64_t DailyReward::GetTime() const {
  DateTime now = NetworkNow();
  DateTime start = SaveSerial::Instance->GetLastRewadCollectStartDate();
  // The end of the current period minus now: 30 hours after the start, one whole day has passed,
  // so 2 x 24 - 30 leaves 18 hours.
  return start.Ticks() + (WholeDays(start, now) + 1) * DateTime::TicksPerDay - now.Ticks();
}

int DailyReward::GetRewardNotificationSend() { return platform::Prefs().GetInt(kReminderSwitchKey, 1); }

void DailyReward::SetRewardNotificationSend(int i) { platform::Prefs().SetInt(kReminderSwitchKey, i); }

std::string DailyReward::DayName(dayType day) { return "day" + std::to_string(static_cast<int>(day) + 1); }

void DailyReward::OnApplicationPause(bool paused) {
  if (!paused || Instance != this || GetRewardNotificationSend() <= 0) return;
  // GetTime reads both of these, so without either one no reminder is scheduled.
  if (!WorldTime::Instance || !SaveSerial::Instance) return;
  if (!NotificationConsole::Instance) {
    engine::Debug::LogError("DailyReward: no notification console sends the reminder");
    return;
  }
  // The time left is measured on the network clock but added to DateTime::Now, so the reminder
  // falls at the start of the next period.
  NotificationConsole::Instance->SendNotification(kReminderTitle, kReminderText, DateTime::Now().AddTicks(GetTime()));
}
