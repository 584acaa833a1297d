#pragma once
// The wall of the city attacked in an invade battle: its look and its strength by the city's number.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class Health;

/// The invaded city's wall. The city's number is its level: it picks the upgrade tier of each
/// segment as the player's wall does, and sets its maximum health, which grows linearly with
/// the number. It lays itself out once, when it starts, and follows nothing.
class WallManagerInvade : public engine::Component {
 public:
  std::vector<std::string> wallImages;  // a segment's sprite sheet by upgrade tier, lowest first
  engine::Handle<Health> health;        // the wall's hit points
  int initHealthAmount = 400;           // maximum health before the city's share
  int addHealthAmount = 100;            // maximum health added per city number
  int level = 27;                       // the level the wall shows

  /// The maximum health against city `l`: init + add × l.
  int MaxHealth(int l) const { return initHealthAmount + addHealthAmount * l; }
  /// Level `l`: its segments and its maximum, which refills the wall.
  void init(int l);

  /// Lays the wall out for the invaded city's number.
  void Start() override;
};
