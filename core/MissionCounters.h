#pragma once
// The progress counters of the daily missions, which the whole game feeds.
#include "core/MissionRecord.h"
#include "engine/Event.h"

/// Counts mission progress in the preferences, one counter per mission kind, whether or not the
/// kind is among today's missions. The daily missions listen to Counted to redraw.
class MissionCounters {
 public:
  /// Adds `amount` to the counter of `kind` (held at the limits of int), writes it at once and raises Counted.
  static void AddEventVal(MissionKind kind, int amount);
  /// The counter of `kind` (0 when never written).
  static int GetEventCurrentVal(MissionKind kind);
  /// Sets the counter of `kind` back to 0.
  static void ResetEventSaveData(MissionKind kind);
  /// Raised after every counted progress (no sender).
  static engine::Event<>& Counted();
};
