#pragma once
// One numbered point of the world map: a flag while its city has not been taken, a house by
// colony level once it is a colony.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class SaveSerial;

/// A map point. The points are the children of one parent, in order: the first is point 1. A
/// point shows itself only once the wave level is high enough (p x 1.2 < wave + 2); a point that
/// hid itself stays hidden until the map is loaded again.
class PointManager : public engine::Component {
 public:
  /// Whether the point's city has been taken.
  enum class State : int { notFinish = 0, Finish = 1 };

  engine::Handle<engine::GameObject> initFlag;  // the flag shown while the city is not taken
  engine::Handle<engine::ui::Image> house;      // the colony's house
  std::vector<std::string> houses;              // house sprites by colony level, index 0 = level 1
  engine::Handle<engine::ui::Text> levelTxt;    // the point's number on the flag
  int level = 0;                                // the point's number: sibling index + 1
  int coinlevel = 0;                            // the point's stored colony level
  State currentState = State::notFinish;        // colony or not

  /// A colony opens the colony panel at its level; a city not taken opens the troop panel.
  void ClickPoint();
  /// Reads the stored level and draws the point: house or flag, then shown or hidden by wave.
  void init();

  /// Takes its number, then waits for the progress store, follows its colony changes and draws.
  void Start() override;
  void OnDisable() override;

  /// True when point `p` is shown at wave level `waveLevel`.
  static bool ShownAtWave(int p, int waveLevel);

 private:
  engine::Routine Subscribe();

  engine::Handle<SaveSerial> store_;  // the store drawn from, once found
  engine::RoutineHandle waiting_;     // the routine that waits for the store
};
