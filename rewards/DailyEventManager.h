#pragma once
// The daily missions: today's three missions of the seven-day streak, their claims and reminder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/MissionRecord.h"
#include "rewards/DailyReward.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

struct EventUrlImage;

/// Runs the daily missions (a long-lived manager). Every part of the game counts mission
/// progress through AddEventVal. Once the network clock has answered, the manager works out the
/// day of the seven-day streak (days are 24-hour periods from the stored start, worked out once
/// per run of the app); each day offers three missions, drawn when first asked for, each paying
/// coins once its counter reaches its target.
class DailyEventManager : public engine::Component {
 public:
  /// The 28 mission kinds, as the save record keeps them.
  using DailyEvent = MissionKind;
  static constexpr int kDailyEventCount = kMissionKindCount;

  /// The seven days of a streak.
  enum class dayType : int { day1 = 0, day2 = 1, day3 = 2, day4 = 3, day5 = 4, day6 = 5, day7 = 6 };

  /// One mission slot of a day.
  using EventData = MissionSlot;
  /// One mission day.
  using EventSave = MissionDay;

  /// Title and text of the reminder sent when the app is paused.
  static constexpr const char* kReminderTitle = "\U0001F3AF Daily Missions Unlocked!";
  static constexpr const char* kReminderText = "Ready for a challenge? Your daily missions are now available.";
  /// Preferences key of the switch of the missions and login-reward reminders (1 on, 0 off).
  static constexpr const char* kReminderSwitchKey = DailyReward::kReminderSwitchKey;

  /// The manager; set by the first copy.
  static inline DailyEventManager* Instance = nullptr;
  /// Raised after every counted progress (sender: the manager).
  engine::Event<> ChangeEvent;

  std::vector<EventUrlImage> urlEvnts;   // the link missions' links and pictures (scene data)
  dayType currentday = dayType::day1;    // today's day of the streak
  std::vector<DailyEvent> dailyEvents;   // kinds drawn during this run of the app, never cleared
  bool isLoad = false;                   // true once today's streak day has been worked out

  DailyEventManager();
  ~DailyEventManager() override;

  /// Adds `amount` to the counter of `kind` and writes it at once (MissionCounters), then raises
  /// ChangeEvent when the manager exists. Counts whether or not the kind is among today's missions.
  static void AddEventVal(DailyEvent kind, int amount);
  /// The counter of `kind` (0 when never written).
  static int GetEventCurrentVal(DailyEvent kind);
  /// Sets the counter of `kind` back to 0.
  static void ResetEventSaveData(DailyEvent kind);
  /// A new mission day of day 0 with three empty slots, made now on the network clock.
  static EventSave GetNewSaveEvent();
  /// The same for streak day `day`.
  static EventSave GetNewSaveEvent(int day);

  /// The slot `index` (0 to 2) of today's record; an empty slot is drawn and stored first.
  /// Throws std::out_of_range for another index.
  EventData GetDailyEvent(int index);
  /// Claims slot `index`: marks it claimed and stores it, pays its coins, shows the reward
  /// menu's claim popup (RewardMenu::EventCoinCollect) and logs the claim. Checks neither the counter nor an earlier claim (the row's
  /// button guards that); a failing step is logged and ends the claim.
  void CompleteEvent(int index);
  bool GetIsLoad() const { return isLoad; }
  dayType GetCurrentdayType() const { return currentday; }
  /// Ticks (100 ns) until the current 24-hour period of the streak ends.
  std::int64_t GetTime() const;
  /// True when `kind` has a link in urlEvnts.
  bool isUrlEvent(DailyEvent kind) const;
  /// The first link set-up of `kind`, or nullptr.
  const EventUrlImage* GetEventUrlImage(DailyEvent kind) const;
  /// The daily factor: root of (wave level x streak day) / 1.5, at least 1.
  int GetIncreaceFacter() const;
  /// Coins a mission drawn now pays: 64 x the daily factor.
  int GetDailyEventAmount(DailyEvent kind) const;
  /// The count a mission of `kind` drawn now needs (1 for a value without a mission).
  int GetDailyEventCompleteCount(DailyEvent kind) const;
  /// The text of `kind` with its count filled in (a value without a mission: its number).
  std::string GetDailyEventDescription(DailyEvent kind) const;
  /// The English text of `kind` with "{0}" where the count goes (empty without a mission).
  static std::string_view DescriptionTemplate(DailyEvent kind);
  /// True when every slot of today's record is empty or claimed.
  bool IsCompleteAllEvent() const;
  /// The value name of `day` ("day1" to "day7").
  static std::string DayName(dayType day);

  /// The member name of `kind` (also its counter's key); empty for a value without a name.
  static std::string_view EventName(DailyEvent kind);
  /// The kind named `name`, or nothing when no member has that name.
  static std::optional<DailyEvent> EventFromName(std::string_view name);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  /// Schedules the missions reminder on each pause while the reminder switch is on.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine EvaluateDay();
  void Evaluate();
  /// A kind not drawn yet in this run (nor rateGame in the alternative store's build); once
  /// every kind was drawn, the run's list starts again from `today`'s slots.
  DailyEvent DrawKind(const std::vector<std::optional<EventData>>& today);
};
