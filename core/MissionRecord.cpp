/*
 * Translates mission kinds to and from their names through one table and makes blank mission days.
 */
#include "core/MissionRecord.h"

#include <array>

#include "core/WorldTime.h"

namespace {

// The position is the MissionKind value, so the order must follow the enumeration: entry 4 is
// win3waves. Changing a name cuts a kind off from its stored counter and from saved records.
constexpr std::array<std::string_view, kMissionKindCount> kMissionNames = {
    "visitYoutube", "visitInstagram", "rateGame", "visitDiscord", "win3waves", "invade1City", "earn1000Gold",
    "winWaveWithoutDamage", "winWaveUsingOnlySwordman", "winwaveUsingOnlyArchers", "kill100Zombies",
    "MpMaxLevel", "use1Ability", "earn2000Gold", "kill20Mimic", "kill20Slime", "kill20Bats", "kill20Spider",
    "playPvP", "winPvp", "sendOneRequest", "levelUpHero1Time", "levelupWall1Time", "levelUpArchers1Time",
    "levelUpBank1Time", "levelUpArmy1Time", "levelup1Skill1Time", "levelUpOneColony1Time",
};

}  // namespace

std::string_view MissionName(MissionKind kind) {
  // A value outside the enumeration, such as 28 or -1, gets an empty name instead of an index
  // outside the table.
  auto i = static_cast<int>(kind);
  return i >= 0 && i < kMissionKindCount ? kMissionNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<MissionKind> MissionFromName(std::string_view name) {
  for (std::size_t i = 0; i < kMissionNames.size(); ++i)
    if (kMissionNames[i] == name) return static_cast<MissionKind>(i);
  return std::nullopt;
}

MissionDay NewMissionDay(int day) {
  MissionDay save;
  save.day = day;
  save.dailyEvent = std::vector<std::optional<MissionSlot>>(3);
  // Before the time service has answered (or without the clock) this is the machine's time.
  save.dateTime = WorldTime::Instance ? WorldTime::Instance->GetCurrentDateTime() : WorldTime::MachineZoneNow();
  return save;
}
