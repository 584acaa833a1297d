/*
 * Runs the daily missions: it works out the streak day, draws three missions for it and pays their
 * claims. Start waits for the network time and the progress store, then Evaluate settles
 * currentday and isLoad lets the rows draw. Slots are filled on demand by GetDailyEvent and kept
 * in the store's record, which CompleteEvent later marks as claimed. Progress lives in
 * MissionCounters, whose Counted event is passed on as ChangeEvent. Most methods need the store,
 * and those that ask for the time need WorldTime as well.
 */
#include "rewards/DailyEventManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/MissionCounters.h"
#include "core/NotificationConsole.h"
#include "core/SaveSerial.h"
#include "core/SceneController.h"
#include "core/WorldTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "platform/AnalyticsLogger.h"
#include "rewards/EventUrlImage.h"
#include "rewards/RewardMenu.h"

namespace {

using Kind = DailyEventManager::DailyEvent;

// What each mission needs: its count (a fixed one, or this many times the daily factor) and its
// English text, with "{0}" where the count goes.
struct MissionRule {
  int count;             // the count, or the multiple of the daily factor
  bool timesFactor;      // the count grows with the daily factor
  std::string_view text; // English text and localisation key
};

// Indexed by the numeric value of DailyEvent, so the rows must stay in the order of the enum. With
// a daily factor of 2, {30, true} asks for 60 kills, while {3, false} stays at 3.
constexpr std::array<MissionRule, DailyEventManager::kDailyEventCount> kRules = {{
    {1, false, "Visit our youtube Channel."},
    {1, false, "Visit our Instagram."},
    {1, false, "Rate Game."},
    {1, false, "Visit our Discord Channel."},
    {3, false, "Win 3 waves."},
    {1, false, "Invade 1 city."},
    {1000, true, "Earn {0} golds."},
    {1, false, "Win wave without wall damage."},
    {1, false, "Win wave using only swordsman."},
    {1, false, "Win wave using only archers."},
    {30, true, "Kill {0} zombies."},
    {8, false, "Max up mp speed"},
    {1, false, "use one ability"},
    {2000, true, "Earn {0} golds."},
    {10, true, "Kill {0} mimics."},
    {10, true, "Kill {0} slime."},
    {10, true, "Kill {0} bats."},
    {10, true, "Kill {0} spiders."},
    {1, false, "Play multiplayer pvp game 1 time"},
    {1, false, "Win one multiplayer pvp game"},
    {1, false, "Send one friend request in multiplayer pvp game"},
    {1, false, "Level up hero 1 time"},
    {1, false, "Level up wall 1 time"},
    {1, false, "Level up archers 1 time"},
    {1, false, "Level up bank 1 time"},
    {1, false, "Level up army 1 time"},
    {1, false, "Level up any skill 1 time"},
    {1, false, "Level up one colony 1 time"},
}};

// Gives null for a value outside the table, such as a cast from a bad number; callers have a
// fallback for it.
const MissionRule* RuleOf(Kind kind) {
  auto i = static_cast<int>(kind);
  return i >= 0 && i < DailyEventManager::kDailyEventCount ? &kRules[static_cast<std::size_t>(i)] : nullptr;
}

// Whole days of the span from `from` to `to`, truncated toward zero.
std::int64_t WholeDays(const DateTime& from, const DateTime& to) {
  return (to.Ticks() - from.Ticks()) / DateTime::TicksPerDay;
}

// Needs WorldTime::Instance to exist. EvaluateDay waits for it and OnApplicationPause tests it
// before the time is asked for.
DateTime NetworkNow() { return WorldTime::Instance->GetCurrentDateTime(); }

SaveSerial& Store() {
  if (!SaveSerial::Instance) throw std::logic_error("the daily missions need the progress store");
  return *SaveSerial::Instance;
}

}  // namespace

std::string_view DailyEventManager::EventName(DailyEvent kind) { return MissionName(kind); }

std::optional<DailyEventManager::DailyEvent> DailyEventManager::EventFromName(std::string_view name) {
  return MissionFromName(name);
}

void DailyEventManager::AddEventVal(DailyEvent kind, int amount) { MissionCounters::AddEventVal(kind, amount); }

int DailyEventManager::GetEventCurrentVal(DailyEvent kind) { return MissionCounters::GetEventCurrentVal(kind); }

void DailyEventManager::ResetEventSaveData(DailyEvent kind) { MissionCounters::ResetEventSaveData(kind); }

DailyEventManager::EventSave DailyEventManager::GetNewSaveEvent() { return NewMissionDay(0); }

DailyEventManager::EventSave DailyEventManager::GetNewSaveEvent(int day) { return NewMissionDay(day); }

DailyEventManager::DailyEventManager() = default;
DailyEventManager::~DailyEventManager() = default;

void DailyEventManager::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void DailyEventManager::Start() {
  // A second manager that did not become Instance must not evaluate the day again.
  if (Instance != this) return;
  isLoad = false;
  StartCoroutine(EvaluateDay());
}

// Every counted progress, from anywhere in the game, redraws the mission rows.
void DailyEventManager::OnEnable() {
  whileEnabled().Add(MissionCounters::Counted(), [this](engine::Object*) {
    if (Instance == this) ChangeEvent.Raise(this);
  });
}

engine::Routine DailyEventManager::EvaluateDay() {
  co_await engine::WaitUntilHolds{[] {
    return WorldTime::Instance && WorldTime::Instance->getIsload() && SaveSerial::Instance;
  }};
  Evaluate();
  // Set last, because rows and day markers read currentday and the record as soon as this turns
  // true. If Evaluate throws, it stays false and they go on waiting.
  isLoad = true;
}

// The start date stays fixed through a streak, and the record's day counts 24-hour periods from
// it, not calendar days. Say the start is Monday 10:00 and the record holds day 0. On Tuesday at
// 12:00 one period has passed: with all missions claimed the record moves to day 1, and days - day
// is 0, so the streak goes on. On Wednesday at 12:00 the record would still move only to day 1,
// but days is 2, so the streak starts again.
void DailyEventManager::Evaluate() {
  SaveSerial& store = Store();
  auto startNewStreak = [&] {
    store.SetLastEventRewadCollectStartDate(NetworkNow());
    store.SetEventRewardCollectDays(GetNewSaveEvent());
    currentday = dayType::day1;
  };
  // A day whose missions were all claimed (or never drawn) leads on to the next day; an
  // unclaimed one starts the streak again.
  int recordDay = store.GetEventRewardCollectDays().day;
  DateTime start = store.GetLastEventRewadCollectStartDate();
  if (WholeDays(start.AddTicks(recordDay * DateTime::TicksPerDay), NetworkNow()) >= 1) {
    if (IsCompleteAllEvent()) store.SetEventRewardCollectDays(GetNewSaveEvent(recordDay + 1));
    else startNewStreak();
  }
  // A whole period missed, or the end of the seventh day, starts the streak again too.
  start = store.GetLastEventRewadCollectStartDate();
  std::int64_t days = WholeDays(start, NetworkNow());
  int day = store.GetEventRewardCollectDays().day;
  // The limit of 7 keeps currentday within the values 0 to 6. A clock that stands a day or more
  // before the start gives negative days, which count as the first day.
  if (days - day > 0 || days >= 7) startNewStreak();
  else currentday = days >= 0 ? static_cast<dayType>(days) : dayType::day1;
}

// Ticks left until the current 24-hour period ends. If the start was 30 hours ago, one whole day
// has passed, so the end lies at 48 hours and 18 hours remain.
std::int64_t DailyEventManager::GetTime() const {
  DateTime now = NetworkNow();
  DateTime start = Store().GetLastEventRewadCollectStartDate();
  return start.Ticks() + (WholeDays(start, now) + 1) * DateTime::TicksPerDay - now.Ticks();
}

// Empty slots count as complete, as does a record with no list, so missions that no row ever drew
// cannot break a streak.
bool DailyEventManager::IsCompleteAllEvent() const {
  const EventSave& record = Store().GetEventRewardCollectDays();
  if (!record.dailyEvent) return true;
  for (const auto& slot : *record.dailyEvent)
    if (slot && slot->inComplete <= 0) return false;
  return true;
}

// Picks at random among the kinds not yet in dailyEvents, leaving out rateGame in the alt store.
// The pick is added to dailyEvents, so kinds do not repeat until all have been used.
DailyEventManager::DailyEvent DailyEventManager::DrawKind(const std::vector<std::optional<EventData>>& today) {
  bool altStore = SceneController::Instance && SceneController::Instance->isAltStore;
  auto taken = [this](DailyEvent k) {
    return std::find(dailyEvents.begin(), dailyEvents.end(), k) != dailyEvents.end();
  };
  auto candidates = [&] {
    std::vector<DailyEvent> open;
    for (int k = 0; k < kDailyEventCount; ++k) {
      auto kind = static_cast<DailyEvent>(k);
      if (!(kind == DailyEvent::rateGame && altStore) && !taken(kind)) open.push_back(kind);
    }
    return open;
  };
  std::vector<DailyEvent> open = candidates();
  if (open.empty()) {
    // A long run has drawn every kind: start over, keeping only today's missions apart.
    dailyEvents.clear();
    // Today's kinds go back in at once, otherwise the fresh start could draw the same mission
    // twice in one day.
    for (const auto& slot : today)
      if (slot) dailyEvents.push_back(slot->dailyEvent);
    open = candidates();
  }
  // The index must stay below open.size(), so this relies on Range leaving out its upper bound.
  DailyEvent kind = open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
  dailyEvents.push_back(kind);
  return kind;
}

// Returns the slot as stored if it has been drawn, so redraws show the same mission. Otherwise it
// draws one and saves it. Reward and target are fixed at that moment; a higher wave level later in
// the day does not change them.
DailyEventManager::EventData DailyEventManager::GetDailyEvent(int index) {
  if (index < 0 || index > 2) throw std::out_of_range("a mission day has the slots 0 to 2");
  SaveSerial& store = Store();
  EventSave record = store.GetEventRewardCollectDays();
  if (!record.dailyEvent) record.dailyEvent.emplace();
  if (record.dailyEvent->size() < 3) record.dailyEvent->resize(3);
  auto& slot = (*record.dailyEvent)[static_cast<std::size_t>(index)];
  if (slot) return *slot;

  DailyEvent kind = DrawKind(*record.dailyEvent);
  slot = EventData{kind, 0, GetDailyEventAmount(kind), GetDailyEventCompleteCount(kind),
                   GetDailyEventDescription(kind)};
  // Progress counted before the mission was drawn must not help to complete it.
  ResetEventSaveData(kind);
  store.SetEventRewardCollectDays(record);
  return *slot;
}

// Neither the counter nor an earlier claim is tested here; the caller offers the claim only when
// it is due. Failures, including the exception thrown for an empty slot, end in the log and do not
// reach the caller.
void DailyEventManager::CompleteEvent(int index) {
  try {
    SaveSerial& store = Store();
    EventSave record = store.GetEventRewardCollectDays();
    if (!record.dailyEvent || index < 0 || static_cast<std::size_t>(index) >= record.dailyEvent->size() ||
        !(*record.dailyEvent)[static_cast<std::size_t>(index)])
      throw std::out_of_range("no mission was drawn in slot " + std::to_string(index));
    EventData& slot = *(*record.dailyEvent)[static_cast<std::size_t>(index)];
    slot.inComplete = 1;
    EventData claimed = slot;
    // The claimed mark is stored before the coins are added, so a failure in paying cannot leave
    // the slot open for a second payment.
    store.SetEventRewardCollectDays(record);
    store.AddCoin(claimed.amount);
    if (RewardMenu::Instance) RewardMenu::Instance->EventCoinCollect(claimed.amount);
    else engine::Debug::LogError("DailyEventManager: no reward menu shows the claim of mission {}", index);
    std::string name = claimed.description ? *claimed.description : std::string(EventName(claimed.dailyEvent));
    platform::AnalyticsLogger::Current().LogEvent(name, "day", DayName(currentday));
  } catch (const std::exception& e) {
    engine::Debug::LogError("Claiming mission {} failed: {}", index, e.what());
  }
}

bool DailyEventManager::isUrlEvent(DailyEvent kind) const { return GetEventUrlImage(kind) != nullptr; }

// The result points into urlEvnts and holds only while that list is unchanged. Null marks a
// mission without a link; of several entries for one kind, the first wins.
const EventUrlImage* DailyEventManager::GetEventUrlImage(DailyEvent kind) const {
  for (const EventUrlImage& link : urlEvnts)
    if (link.rewardType == kind) return &link;
  return nullptr;
}

// Grows with the square root of wave level times streak day. Wave level 30 on the third day gives
// 30 * 3 = 90, divided by 1.5 is 60, whose root 7.7 is cut to 7. Products below 6 give 1, so
// targets and rewards never drop to zero.
int DailyEventManager::GetIncreaceFacter() const {
  int product = Store().GetWaveLevel() * (static_cast<int>(currentday) + 1);
  auto factor = static_cast<int>(std::sqrt(static_cast<float>(product) / 1.5f));
  return factor < 2 ? 1 : factor;
}

// The kind plays no part: on a given day and wave level each mission pays the same, for example 7
// * 64 = 448 coins.
int DailyEventManager::GetDailyEventAmount(DailyEvent) const { return GetIncreaceFacter() * 64; }

int DailyEventManager::GetDailyEventCompleteCount(DailyEvent kind) const {
  const MissionRule* rule = RuleOf(kind);
  if (!rule) return 1;
  return rule->timesFactor ? rule->count * GetIncreaceFacter() : rule->count;
}

std::string_view DailyEventManager::DescriptionTemplate(DailyEvent kind) {
  const MissionRule* rule = RuleOf(kind);
  return rule ? rule->text : std::string_view{};
}

// Fills in the count from the same rule and factor that GetDailyEvent stores, so text and target
// agree. A kind outside the table is described by its bare number.
std::string DailyEventManager::GetDailyEventDescription(DailyEvent kind) const {
  const MissionRule* rule = RuleOf(kind);
  if (!rule) return std::to_string(static_cast<int>(kind));
  std::string text(rule->text);
  if (auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(GetDailyEventCompleteCount(kind)));
  return text;
}

std::string DailyEventManager::DayName(dayType day) { return "day" + std::to_string(static_cast<int>(day) + 1); }

// Plans the reminder when the app goes to the background, for the moment the current mission day
// ends. The two instances are tested first because GetTime uses both.
void DailyEventManager::OnApplicationPause(bool paused) {
  if (!paused || Instance != this || DailyReward::GetRewardNotificationSend() <= 0 || !NotificationConsole::Instance) return;
  if (!WorldTime::Instance || !SaveSerial::Instance) return;
  // GetTime is a span measured on the network clock; adding it to Now() keeps the wait right even
  // if the two clocks differ.
  NotificationConsole::Instance->SendNotification(kReminderTitle, kReminderText, DateTime::Now().AddTicks(GetTime()));
}
