#pragma once
// The shop's tab group: one tab selected at a time, its panel shown in the shop's scroll view.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/ScrollRect.h"

class SelectionBtn;

/// Keeps one of its tabs selected. Wire it in code as a scene would: set the fields after
/// AddComponent; at its first activation it selects `selectionBtn`.
class Selection : public engine::Component {
 public:
  /// The shop's tabs, in the order of `selectionBtns`.
  enum class Types { gems = 0, packs = 1, heroes = 2, ability = 3, coin = 4 };

  engine::Handle<SelectionBtn> selectionBtn;               // the tab selected now; first: the one shown first
  std::vector<engine::Handle<SelectionBtn>> selectionBtns;  // the five tabs in the order of Types
  engine::Handle<engine::ui::ScrollRect> scrollRect;       // scrolls the selected tab's panel

  /// Deselects the current tab (if any), makes `btn` current and selects it; selecting the
  /// current tab again leaves it selected.
  void Set(SelectionBtn* btn);
  /// Selects the tab of `types`; a value outside Types (or a tab that is not set) does nothing.
  void SetPanel(Types types);
  /// The shop's scroll view.
  engine::ui::ScrollRect* GetScrollRect() const { return scrollRect.get(); }

  /// Shows the first tab.
  void Start() override;
};
