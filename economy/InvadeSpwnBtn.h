#pragma once
// A deploy button of the invade battle: a pack of five units of the troop, then a cooldown.
#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Deploys the invading troop's units of one type, five at a time at the type's saved upgrade
/// level. It shows only when the troop brought units of its type and reads "{0}/{1}" (deployed /
/// brought); after each pack it waits `waitTimeInit` seconds of game time with a fill running
/// down, and stays unusable once every unit of its type is out.
class InvadeSpwnBtn : public engine::Component {
 public:
  using CharacterType = FighterKind;

  engine::Handle<engine::ui::Button> button;     // the pressable control
  engine::Handle<engine::ui::Text> countText;    // "{0}/{1}": deployed / brought
  engine::Handle<engine::ui::Image> waitImage;   // cooldown overlay: fill 1 at a cooldown's start, down to 0
  float waitTimeInit = 3.0f;                     // cooldown after a pack, seconds
  CharacterType characterType = CharacterType::Sword;  // the unit type deployed
  int count = 0;                                 // units of the type brought
  float waitTime = 0.0f;                         // cooldown left, seconds

  /// Deploys a pack when units of the type are left and starts the cooldown; redraws the count.
  void BtnClick();

  /// Reads the troop, shows itself only for a type brought and binds the button.
  void Start() override;
  /// Runs the cooldown down; once it is over the button is usable while units are left.
  void Update() override;

 private:
  void Step();
  void DrawCount();
};
