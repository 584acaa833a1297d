#pragma once
// One line of the troop panel's selection: the picture, count and price of one unit type.
#include <string>

#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"

/// A line of the chosen troop: how many units of one type are chosen and what they cost. New
/// lines are cloned from a template line of the scene, which stays hidden.
class TroopCard : public engine::Component {
 public:
  using CharacterType = FighterKind;

  engine::Handle<engine::ui::Text> countTxt;   // units of the type chosen
  engine::Handle<engine::ui::Text> costTxt;    // their price
  engine::Handle<engine::ui::Image> image;     // the unit's picture
  CharacterType characterType = CharacterType::Sword;  // the unit type of the line
  engine::ObjectTemplate line;                 // builds a line like this one (set by the scene)

  /// Clones this line under its parent, fills it for a first pack of `type` at `cost` a unit,
  /// shows it and returns it (nullptr when the scene gave no template).
  TroopCard* Instatiate(CharacterType type, const std::string& sprite, int cost);
  /// Type, picture, count "5" and the price of five units at `cost`.
  void ChangeData(CharacterType type, const std::string& sprite, int cost);
  /// `num` units at `cost` each; the line shows only while `num` is not 0.
  void Change(int num, int cost);
};
