#pragma once
// The 3-2-1 before a networked battle.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace scenes {

/// The networked battle's countdown on the battle screen: hides the connection screen, shows
/// "3", "2" and "1" one second of real time each, then starts this device's battle
/// (GameManager::BattleBtnClick). A second Play while it runs changes nothing.
class Countdown321 : public engine::Component {
 public:
  /// The root of the connection screen, which the countdown finds by name and hides.
  static constexpr const char* kConnectionScreen = "ConnectionScreen";

  engine::Handle<engine::GameObject> panel;  // shown while the countdown runs
  engine::Handle<engine::ui::Text> number;   // the number counting down

  /// Starts the countdown.
  void Play();
  /// True while the countdown runs.
  bool IsRunning() const { return running_.IsRunning(); }

 private:
  engine::Routine Count();

  engine::RoutineHandle running_;  // the countdown while it runs
};

}  // namespace scenes
