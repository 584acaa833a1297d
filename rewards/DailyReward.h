#pragma once
// The seven-day login reward: one reward a day of the streak, growing with the wave level.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/AbilityKind.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

struct RewardImage;

/// Runs the login reward (a long-lived manager). Days are 24-hour periods of the network clock
/// from the stored start of the streak; each day of the streak can be claimed once, in its own
/// period. A period without a claim, or the one after the seventh day, starts a new streak.
class DailyReward : public engine::Component {
 public:
  /// The seven days of a streak.
  enum class dayType : int { day1 = 0, day2 = 1, day3 = 2, day4 = 3, day5 = 4, day6 = 5, day7 = 6 };
  /// What a day pays: coins, gems, ability charges, or gems and as many ability charges.
  enum class rewardType : int { coin = 0, gem = 1, ability = 2, all = 3 };

  /// One day's reward.
  class Reward {
   public:
    Reward() = default;
    Reward(int amount, rewardType type) : amount(amount), rewardType_(type) {}
    int GetAmount() const { return amount; }
    void SetAmount(int a) { amount = a; }
    DailyReward::rewardType GetRewardType() const { return rewardType_; }
    void SetRewardType(DailyReward::rewardType t) { rewardType_ = t; }
    bool operator==(const Reward&) const = default;

   private:
    int amount = 0;                                         // coins, gems or ability draws
    DailyReward::rewardType rewardType_ = rewardType::coin;  // what it pays
  };

  /// Title and text of the reminder sent when the app is paused.
  static constexpr const char* kReminderTitle = "\U0001F381 Claim Your Daily Reward!";
  static constexpr const char* kReminderText = "Don't miss out on today's reward.";
  /// Preferences key of the switch of the login-reward and missions reminders (1 on, 0 off).
  static constexpr const char* kReminderSwitchKey = "rewardNotification";
  /// The analytics event of every grant.
  static constexpr const char* kAnalyticsEvent = "Daily Reward";

  /// The manager; set by the first copy.
  static inline DailyReward* Instance = nullptr;

  std::vector<RewardImage> rewardTypeImges;  // the picture of each kind of reward (scene data)
  /// Raised by every (re)initialisation (sender: the manager); the day buttons redraw on it.
  engine::Event<> ChangeReward;
  dayType currentday = dayType::day1;        // today's day of the streak
  bool isColleced = false;                   // today's reward has been claimed
  bool isLoad = false;                       // true once today has been worked out
  std::map<dayType, Reward> rewardMap;       // each day's reward at the current wave level

  DailyReward();
  ~DailyReward() override;

  bool GetIsLoad() const { return isLoad; }
  dayType GetCurrentdayType() const { return currentday; }
  bool GetIsCollected() const { return isColleced; }
  /// The reward of `day`, or nothing when the map lacks it.
  std::optional<Reward> GetReward(dayType day) const;
  /// The picture of `type` (empty when no picture is set for it).
  std::string GetRewardImage(rewardType type) const;
  /// The picture of the kind of reward that `day` pays.
  std::string GetRewardImage(dayType day) const;
  /// Pays `amount` coins or gems for `day` (other kinds pay nothing), works the day out again
  /// and logs the grant.
  void Collect(dayType day, rewardType type, int amount);
  /// Adds `amount` charges of `ability` for `day`, works the day out again and logs the grant.
  void Collect(dayType day, AbilityKind ability, int amount);
  /// Ticks (100 ns) until the current 24-hour period of the streak ends.
  std::int64_t GetTime() const;
  /// The switch of the login-reward and missions reminders (preference, 1 when never set).
  static int GetRewardNotificationSend();
  static void SetRewardNotificationSend(int i);
  /// The value name of `day` ("day1" to "day7").
  static std::string DayName(dayType day);
  /// Each day's reward at wave level `waveLevel`.
  static std::map<dayType, Reward> RewardMapFor(int waveLevel);

  void Awake() override;
  void Start() override;
  /// Schedules the login-reward reminder on each pause while the reminder switch is on.
  void OnApplicationPause(bool paused) override;

 private:
  /// Rebuilds the map, works the day out again (from the next frame on) and raises ChangeReward.
  void init();
  void GenerateRewardMap();
  engine::Routine EvaluateDay();
  void Evaluate();
  void LogGrant(dayType day);

  engine::RoutineHandle evaluating_;  // the evaluation in progress
};
