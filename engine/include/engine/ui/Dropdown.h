#pragma once
// A drop-down list: a caption that shows the chosen option and, while open, a list of every
// option under it (drawn above all canvases).
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A choice of one option out of a list of strings. A click opens the list; while it is open
/// the list takes every touch: a click on an item picks it and closes the list, a touch
/// anywhere else only closes it. The list is not made of widgets: its rects come from
/// listRect() and ItemRect(); the UI's draw list holds one entry for an open list.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;  // the choices; call RefreshShownValue after changing them
  Handle<Text> captionText;          // shows the chosen option
  float itemHeight = 0.0f;           // height of one item of the list, px; 0: the dropdown's
  Listeners<int> onValueChanged;     // the new index, after each change by a pick or SetValue

  int value() const { return value_; }
  /// Chooses an option (clamped to the list); listeners hear it when it changed.
  void SetValue(int index) { Set(index, true); }
  /// The same without telling the listeners.
  void SetValueWithoutNotify(int index) { Set(index, false); }
  /// Writes the chosen option into captionText.
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();

  /// The list is open.
  bool isExpanded() const { return expanded_; }
  /// Opens the list (closing any other open one).
  void Show();
  /// Closes the list.
  void Hide();
  /// The rect of the open list in canvas pixels: under the dropdown, or above it when it would
  /// leave the canvas at the bottom.
  Rect listRect() const;
  /// The rect of item `index` of the list.
  Rect ItemRect(int index) const;
  /// The item under a canvas point, or -1.
  int ItemAt(Vec2 canvasPoint) const;
  /// The item under the touch that is down on the open list, or -1 (drawn highlighted).
  int highlightedItem() const { return highlighted_; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class UISystem;
  void Set(int index, bool notify);
  int value_ = 0;           // the chosen index
  bool expanded_ = false;   // the list is open
  int highlighted_ = -1;    // item under the touch on the open list
};

}  // namespace engine::ui
