#pragma once
// The daily missions as the save record keeps them: the 28 mission kinds, one mission slot and
// one mission day. The daily missions themselves (rewards/DailyEventManager) name these
// MissionKind, ::EventData and ::EventSave.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

/// The 28 mission kinds; each member name also keys the kind's progress counter.
enum class MissionKind : int {
  visitYoutube = 0, visitInstagram = 1, rateGame = 2, visitDiscord = 3, win3waves = 4, invade1City = 5,
  earn1000Gold = 6, winWaveWithoutDamage = 7, winWaveUsingOnlySwordman = 8, winwaveUsingOnlyArchers = 9,
  kill100Zombies = 10, MpMaxLevel = 11, use1Ability = 12, earn2000Gold = 13, kill20Mimic = 14,
  kill20Slime = 15, kill20Bats = 16, kill20Spider = 17, playPvP = 18, winPvp = 19, sendOneRequest = 20,
  levelUpHero1Time = 21, levelupWall1Time = 22, levelUpArchers1Time = 23, levelUpBank1Time = 24,
  levelUpArmy1Time = 25, levelup1Skill1Time = 26, levelUpOneColony1Time = 27,
};
/// The number of mission kinds.
inline constexpr int kMissionKindCount = 28;

/// One mission slot of a day.
struct MissionSlot {
  MissionKind dailyEvent = MissionKind::visitYoutube;  // the mission kind
  int inComplete = 0;                                  // 1 once the reward was claimed
  int amount = 0;                                      // coins the mission pays
  int completeCount = 0;                               // count the mission needs
  std::optional<std::string> description;             // the mission's text with its number filled in
  bool operator==(const MissionSlot&) const = default;
};

/// One mission day: the streak day, its three slots (an empty slot was not drawn yet) and when
/// the day record was made.
struct MissionDay {
  int day = 0;                                                    // streak day, 0 to 6
  std::optional<std::vector<std::optional<MissionSlot>>> dailyEvent;  // the day's slots
  DateTime dateTime;                                              // when the record was made
  bool operator==(const MissionDay&) const = default;
};

/// The member name of `kind` (also its counter's key); empty for a value without a name.
std::string_view MissionName(MissionKind kind);
/// The kind named `name`, or nothing when no member has that name.
std::optional<MissionKind> MissionFromName(std::string_view name);
/// A new mission day of streak day `day` with three empty slots, made now on the network clock.
MissionDay NewMissionDay(int day);
