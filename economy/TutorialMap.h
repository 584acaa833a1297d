#pragma once
// The guide of the world map: from city 1 through the troop panel into the invade battle, and
// once city 1 is a colony, to its panel.
#include <array>

#include "economy/Tutorial.h"
#include "economy/TutorialData.h"
#include "economy/TutorialGuide.h"
#include "engine/Routine.h"

class PointManager;
class TroopAddButton;

/// The map's guide, steps 11 to 14. It removes itself when the stored progress is above 14, and
/// starts at 14 when point 1 is a colony, else at 11. The tap of step 14 opens point 1's panel
/// and stores 15: the guide is done.
class TutorialMap : public TutorialGuide {
 public:
  using State = Tutorial::State;
  /// The steps of the map.
  static constexpr int kSteps = 4;

  engine::Handle<PointManager> point;            // the map's point 1
  engine::Handle<TroopAddButton> troop;          // the add button of a troop card
  std::array<TutorialData, kSteps> tutorialData; // the layout of steps 11 to 14
  State curState = State::citySelect;            // the step shown

  /// Removes itself once the guide is done; else binds the button and, once the progress store
  /// exists, starts at 11 or 14 by point 1's colony level.
  void Start() override;

 protected:
  void Active() override;
  void Advance() override;
  void Show() override;

 private:
  engine::Routine Begin();
  /// Step 14: hidden until point 1 is a colony, then shown.
  engine::Routine WaitForColony();
  static bool PointOneTaken();

  engine::RoutineHandle waiting_;  // the wait of the step shown, while it runs
};
