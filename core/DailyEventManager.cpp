/*
 * Keeps one integer counter per mission kind in the preferences and builds blank mission days. The
 * counter functions are static and reach the store through CounterKey, so they work without a
 * manager; AddEventVal needs the instance only to raise ChangeEvent. Awake claims that instance
 * and OnDestroy gives it up.
 */
#include "core/DailyEventManager.h"

#include "core/LongLived.h"
#include "core/WorldTime.h"
#include "platform/Preferences.h"

namespace {

// Indexed by the enum's value, so the order must match DailyEvent. The strings are also the stored
// keys: changing a spelling, even its capitals, would cut a kind off from the count already saved.
constexpr std::array<std::string_view, DailyEventManager::kDailyEventCount> kEventNames = {
    "visitYoutube", "visitInstagram", "rateGame", "visitDiscord", "win3waves", "invade1City", "earn1000Gold",
    "winWaveWithoutDamage", "winWaveUsingOnlySwordman", "winwaveUsingOnlyArchers", "kill100Zombies",
    "MpMaxLevel", "use1Ability", "earn2000Gold", "kill20Mimic", "kill20Slime", "kill20Bats", "kill20Spider",
    "playPvP", "winPvp", "sendOneRequest", "levelUpHero1Time", "levelupWall1Time", "levelUpArchers1Time",
    "levelUpBank1Time", "levelUpArmy1Time", "levelup1Skill1Time", "levelUpOneColony1Time",
};

std::string CounterKey(DailyEventManager::DailyEvent kind) {
  std::string_view name = DailyEventManager::EventName(kind);
  // Stops a value outside the enum, such as 28, from reading or writing under an empty key.
  if (name.empty()) throw std::out_of_range("a mission kind without a name has no counter");
  return std::string(name);
}

}  // namespace

std::string_view DailyEventManager::EventName(DailyEvent kind) {
  auto i = static_cast<int>(kind);
  return i >= 0 && i < kDailyEventCount ? kEventNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<DailyEventManager::DailyEvent> DailyEventManager::EventFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEventNames.size(); ++i)
    if (kEventNames[i] == name) return static_cast<DailyEvent>(i);
  return std::nullopt;
}

void DailyEventManager::AddEventVal(DailyEvent kind, int amount) {
  std::string key = CounterKey(kind);
  platform::Preferences& prefs = platform::Prefs();
  prefs.SetInt(key, prefs.GetInt(key, 0) + amount);
  // Raised after the write, so a listener that reads the counter gets the new total.
  if (Instance) Instance->ChangeEvent.Raise(Instance);
}

int DailyEventManager::GetEventCurrentVal(DailyEvent kind) { return platform::Prefs().GetInt(CounterKey(kind), 0); }

void DailyEventManager::ResetEventSaveData(DailyEvent kind) { platform::Prefs().SetInt(CounterKey(kind), 0); }

DailyEventManager::EventSave DailyEventManager::GetNewSaveEvent() { return GetNewSaveEvent(0); }

DailyEventManager::EventSave DailyEventManager::GetNewSaveEvent(int day) {
  EventSave save;
  save.day = day;
  // The slots exist from the start but hold no mission, so code reading one must test it first.
  save.dailyEvent = std::vector<std::optional<EventData>>(3);
  // Before the time service has answered (or without the clock) this is the device's time.
  save.dateTime = WorldTime::Instance ? WorldTime::Instance->GetCurrentDateTime() : DateTime::Now();
  return save;
}

void DailyEventManager::Awake() { ClaimLongLived(Instance, this); }

void DailyEventManager::OnDestroy() { ReleaseLongLived(Instance, this); }
