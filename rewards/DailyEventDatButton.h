#pragma once
// One day marker of the streak: "Day n", marked when the streak has reached that day.
#include "rewards/DailyEventManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UI.h"

/// Once the missions' day is worked out, labels itself "Day n" in the player's language and
/// shows its mark when today is its day or a later one. Follows language changes.
class DailyEventDatButton : public engine::Component {
 public:
  DailyEventManager::dayType dayType = DailyEventManager::dayType::day1;  // the streak day it stands for
  engine::Handle<engine::GameObject> collectImage;  // the mark of a day reached
  engine::Handle<engine::ui::Text> text;            // the label

  /// Handler of the language change: rewrites the label.
  void TxtUpdate(engine::Object* sender);

  void Start() override;

 private:
  engine::Routine WaitThenDraw();
  void WriteLabel();

  bool loaded_ = false;                       // the missions' day was known when drawn
};
