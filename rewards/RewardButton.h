#pragma once
// One day of the login reward's tab: the picture of its reward, "Day n" or "Collected", and the
// button that claims it on its day.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "rewards/DailyReward.h"

/// Shows day `dayType` of the login reward. Each time it is shown, and after every change of the
/// login reward, it waits until the day has been worked out and draws itself; only today's
/// unclaimed reward can be claimed.
class RewardButton : public engine::Component {
 public:
  DailyReward::dayType dayType = DailyReward::dayType::day1;  // the day it stands for
  engine::Handle<engine::ui::Image> image;            // the picture of the day's reward
  engine::Handle<engine::ui::Button> button;          // claims the reward
  engine::Handle<engine::ui::Text> text;              // "Day n" or "Collected"
  engine::Handle<engine::GameObject> completeimage;   // marks today's unclaimed reward

  /// Draws the picture, the label and whether the day can be claimed.
  void SetText();

  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine WaitThenDraw();
  void Redraw();

  bool started_ = false;                 // bound and subscribed
  engine::RoutineHandle waiting_;        // the routine that waits for the day
};
