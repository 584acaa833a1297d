#pragma once
// A tab button of the friends screen's tab bar.
#include <functional>

#include "engine/Component.h"
#include "engine/UI.h"

/// A button with a selected and a deselected look (set by the scene).
class NavBarTabButton : public engine::Component {
 public:
  std::function<void()> m_OnSelected;    // gives the selected look
  std::function<void()> m_OnDeselected;  // gives the deselected look
  engine::Handle<engine::ui::Button> button;

  /// A click selects the button; the deselected look is given once.
  void Init();
  void Select();
  void Deselect();
};
