#pragma once
// One tab of the shop's tab group.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

class Selection;

/// A tab: its button selects it in its group; while selected its glow and its panel show and
/// the panel is what the group's scroll view scrolls. Wire it in code by setting the fields
/// after AddComponent.
class SelectionBtn : public engine::Component {
 public:
  engine::Handle<engine::GameObject> glow;       // shown while the tab is selected
  engine::Handle<engine::ui::Button> button;     // the tab's button; unset: the one on this object
  engine::Handle<Selection> selection;           // the group the tab belongs to
  engine::Handle<engine::GameObject> panel;      // the tab's content

  /// Shows or hides the panel and the glow; when showing, makes the panel the content of the
  /// group's scroll view.
  void Active(bool isActive);
  /// Selects this tab in its group.
  void BtnClick();

  /// Listens to the button.
  void Start() override;
};
