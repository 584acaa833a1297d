#pragma once
// The add and remove buttons of one unit type in the troop panel.
#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Adds or removes a pack of five units of its type to the troop. Its buttons show only while
/// the type is unlocked.
class TroopAddButton : public engine::Component {
 public:
  using CharacterType = FighterKind;

  CharacterType characterType = CharacterType::Sword;  // the unit type it adds
  engine::Handle<engine::ui::Button> addButton;        // adds a pack
  engine::Handle<engine::ui::Button> removeButton;     // removes a pack
  engine::Handle<engine::ui::Image> image;             // the unit's picture, which its troop line copies
  bool isUnlock = false;                               // the type can be taken along

  /// Asks the progress store whether the type is unlocked and shows the buttons accordingly.
  void CheckUnlock();
  /// When unlocked: a pack of the type joins the troop of the scene's troop panel.
  void AddTroop();
  /// When unlocked: a pack of the type leaves it.
  void RemoveTroop();

  void Start() override;
};
