#pragma once
// The defenders of the city attacked in an invade battle.
#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"

/// The city's defenders. The city's number L sets their total (five more every eight cities),
/// the opening group that comes out one second after the battle begins (five more every sixteen
/// cities), their level (L / 2) and their mix of unit types. The rest trickle out one every
/// `waittime` seconds of game time while the slider empties. Defenders are enemy fighters and
/// wear monster looks of their type.
class InvadeEnemySpwn : public engine::Component {
 public:
  using CharacterType = FighterKind;

  engine::Handle<engine::ui::Slider> slider;  // the defenders still to come, emptying
  float curtime = 0.0f;                       // seconds of the trickle left
  int level = 0;                              // the invaded city's number L
  int numOfEnemys = 5;                        // the defender total N
  float waittime = 0.5f;                      // seconds between two defenders of the trickle

  /// The defender total against city `level`: 5 × floor(level / 8) + 5.
  static int SetNumofEnymy(int level);
  /// The opening group against city `level`: 5 × floor(level / 16) + 5.
  static int OpeningGroup(int level);
  /// The unit type of defender number `s` (from 1) of this city.
  CharacterType GetCharacterType(int s) const { return DefenderType(level, s); }
  /// The unit type of defender number `s` (from 1) of city `level`.
  static CharacterType DefenderType(int level, int s);

  /// Computes the defence for the invaded city and starts sending the defenders out.
  void init();

  void Start() override { init(); }

 private:
  engine::Routine Defend();
  void SpawnDefender(int s);
  void ShowSlider();
};
