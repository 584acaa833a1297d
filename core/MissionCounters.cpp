/*
 * Keeps each counter as an integer preference under its mission kind's name, with no copy in
 * memory. AddEventVal writes before it raises Counted, so a listener already reads the new count.
 */
#include "core/MissionCounters.h"

#include <stdexcept>
#include <string>

#include "core/Saturating.h"
#include "platform/Preferences.h"

namespace {

std::string CounterKey(MissionKind kind) {
  std::string_view name = MissionName(kind);
  if (name.empty()) throw std::out_of_range("a mission kind without a name has no counter");
  return std::string(name);
}

}  // namespace

void MissionCounters::AddEventVal(MissionKind kind, int amount) {
  std::string key = CounterKey(kind);
  platform::Preferences& prefs = platform::Prefs();
  prefs.SetInt(key, SaturatingAdd(prefs.GetInt(key, 0), amount));
  Counted().Raise(nullptr);
}

int MissionCounters::GetEventCurrentVal(MissionKind kind) { return platform::Prefs().GetInt(CounterKey(kind), 0); }

// Counted is not raised here, so a reset alone makes no listener redraw.
void MissionCounters::ResetEventSaveData(MissionKind kind) { platform::Prefs().SetInt(CounterKey(kind), 0); }

engine::Event<>& MissionCounters::Counted() {
  static engine::Event<> counted;
  return counted;
}
