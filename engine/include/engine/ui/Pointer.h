#pragma once
// What the UI event system tells widgets about a touch, and the handler interfaces a component
// implements to hear it. A touch goes to the topmost raycast-target graphic under it; each event
// then goes to the first active and enabled component on that graphic's object or above it
// that implements the event's interface (so a label on a button lets the button hear it).
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// One touch as the UI sees it.
struct PointerEventData {
  int pointerId = 0;               // Input's fingerId
  Vec2 position;                   // now, canvas pixels
  Vec2 delta;                      // since the previous event of this touch
  Vec2 pressPosition;              // where the touch began
  Handle<GameObject> pointerEnter; // the object of the topmost graphic under the touch
  Handle<GameObject> pointerPress; // the object that got OnPointerDown (or will get the click)
  Handle<GameObject> pointerDrag;  // the object that gets the drag
  bool dragging = false;           // the drag has begun
  bool eligibleForClick = false;   // a release now would click
  bool useDragThreshold = true;    // the drag begins only after the touch moved this far
};

/// The touch came over the object (a touch that begins or moves onto it).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
/// The touch left the object (moved off it, or ended).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// A touch began on the object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// The touch that began on the object ended (wherever it is now), or a drag took it over.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// A touch began and ended on the object without becoming a drag of another object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// The touch moved past the drag threshold (or at all, without threshold).
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Each move of a dragging touch. The handler found for this interface decides the drag target.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
  /// False: the drag begins at the first move (sliders), true: after the drag threshold.
  virtual bool UsesDragThreshold() const { return true; }
};
/// The dragging touch ended.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// The object became the selected (focused) one.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
/// The object stopped being the selected one.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
/// Once per UI step while the object is selected (keys and typed text are read here).
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected() = 0;
};

}  // namespace engine::ui
