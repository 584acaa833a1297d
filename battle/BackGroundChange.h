#pragma once
// The scenery of a battle scene: normal or winter by the battle's progress number, with rain or
// snow that comes and goes.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

/// Chooses the scenery once, when the progress store is there: in each cycle of `NumOfFrq` levels
/// the first half is normal and the rest winter (the wave level; the invaded city's number in an
/// invade battle; always the level 1 in a networked battle). The other scenery's objects are
/// destroyed. Then, at once and every `changeTime` seconds of game time, a roll of 0 to 14 keeps
/// the scenery's weather (rain, or snow in winter) on above 4 and switches it off otherwise; the
/// other weather stays off.
class BackGroundChange : public engine::Component {
 public:
  int NumOfFrq = 10;                                   // levels in one cycle of sceneries; at least 1
  std::vector<engine::Handle<engine::GameObject>> winter;  // the winter scenery's parts
  std::vector<engine::Handle<engine::GameObject>> normal;  // the normal scenery's parts
  bool isInvade = false;                               // the progress number is the invaded city's
  engine::Handle<engine::GameObject> snowParticle;     // the snow
  engine::Handle<engine::GameObject> rainParticle;     // the rain
  float changeTime = 20.0f;                            // seconds of game time between weather rolls
  bool isSnow = false;                                 // the winter scenery was chosen

  /// Winter at level `a` in a cycle of `cycle` levels: a is in the cycle's second half.
  static bool IsWinter(int a, int cycle);

  void Start() override;

 private:
  engine::Routine Choose();
  /// The progress number outside a networked battle: the invaded city's or the wave level.
  int Level() const;
  /// One weather roll.
  void Roll();
};
