#pragma once
// The daily missions: the 28 mission kinds, the stored state of a mission day, and the progress
// counters that the whole game feeds.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"

/// Runs the daily missions (a long-lived manager). Every part of the game counts mission
/// progress through AddEventVal.
class DailyEventManager : public engine::Component {
 public:
  /// The 28 mission kinds; each member name also keys the kind's progress counter.
  enum class DailyEvent : int {
    visitYoutube = 0, visitInstagram = 1, rateGame = 2, visitDiscord = 3, win3waves = 4, invade1City = 5,
    earn1000Gold = 6, winWaveWithoutDamage = 7, winWaveUsingOnlySwordman = 8, winwaveUsingOnlyArchers = 9,
    kill100Zombies = 10, MpMaxLevel = 11, use1Ability = 12, earn2000Gold = 13, kill20Mimic = 14,
    kill20Slime = 15, kill20Bats = 16, kill20Spider = 17, playPvP = 18, winPvp = 19, sendOneRequest = 20,
    levelUpHero1Time = 21, levelupWall1Time = 22, levelUpArchers1Time = 23, levelUpBank1Time = 24,
    levelUpArmy1Time = 25, levelup1Skill1Time = 26, levelUpOneColony1Time = 27,
  };
  static constexpr int kDailyEventCount = 28;

  /// The seven days of a streak.
  enum class dayType : int { day1 = 0, day2 = 1, day3 = 2, day4 = 3, day5 = 4, day6 = 5, day7 = 6 };

  /// One mission slot of a day (defined below the class).
  struct EventData;
  /// One mission day (defined below the class).
  struct EventSave;

  /// The manager; set by the first copy.
  static inline DailyEventManager* Instance = nullptr;
  /// Raised after every counted progress (sender: the manager).
  engine::Event<> ChangeEvent;

  /// Adds `amount` to the counter of `kind` and writes it at once, then raises ChangeEvent when
  /// the manager exists. Counts whether or not the kind is among today's missions.
  static void AddEventVal(DailyEvent kind, int amount);
  /// The counter of `kind` (0 when never written).
  static int GetEventCurrentVal(DailyEvent kind);
  /// Sets the counter of `kind` back to 0.
  static void ResetEventSaveData(DailyEvent kind);
  /// A new mission day of day 0 with three empty slots, made now on the network clock.
  static EventSave GetNewSaveEvent();
  /// The same for streak day `day`.
  static EventSave GetNewSaveEvent(int day);

  /// The member name of `kind` (also its counter's key); empty for a value without a name.
  static std::string_view EventName(DailyEvent kind);
  /// The kind named `name`, or nothing when no member has that name.
  static std::optional<DailyEvent> EventFromName(std::string_view name);

  void Awake() override;
  void OnDestroy() override;
};

/// One mission slot of a day.
struct DailyEventManager::EventData {
  DailyEvent dailyEvent = DailyEvent::visitYoutube;  // the mission kind
  int inComplete = 0;                                // 1 once the reward was claimed
  int amount = 0;                                    // coins the mission pays
  int completeCount = 0;                             // count the mission needs
  std::optional<std::string> description;           // the mission's text with its number filled in
  bool operator==(const EventData&) const = default;
};

/// One mission day: the streak day, its three slots (an empty slot was not drawn yet) and when
/// the day record was made.
struct DailyEventManager::EventSave {
  int day = 0;                                                  // streak day, 0 to 6
  std::optional<std::vector<std::optional<EventData>>> dailyEvent;  // the day's slots
  DateTime dateTime;                                            // when the record was made
  bool operator==(const EventSave&) const = default;
};

