#pragma once
// A view that shows part of a larger content widget and scrolls it by dragging.
#include "engine/Event.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// What happens at the ends of the content.
enum class MovementType {
  Unrestricted,  // no ends
  Elastic,       // the content can be pulled past an end and springs back when let go
  Clamped,       // the content stops at the ends
};

/// A scroll view. A drag (past the UI's drag threshold) on the view or on anything inside it
/// moves `content` within `viewport` (the view's own rect when not set); a button under the
/// drag does not click. After the drag the content glides on (inertia) and slows down.
/// Normalised positions are 0..1 per axis: horizontal 0 shows the left end, 1 the right end;
/// vertical 0 shows the bottom end, 1 the top end (so 1 is "scrolled to the top"). An axis on
/// which the content is not larger than the viewport does not scroll. Put a RectMask2D on the
/// viewport to clip the content.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Handle<RectTransform> content;    // what scrolls (a child of the viewport)
  Handle<RectTransform> viewport;   // the visible window; nullptr: this object's rect
  bool horizontal = true;           // scrolls sideways
  bool vertical = true;             // scrolls up and down
  MovementType movementType = MovementType::Elastic;  // behaviour at the ends
  float elasticity = 0.1f;          // Elastic: seconds to spring back
  bool inertia = true;              // glides on after a drag
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second of gliding
  Listeners<Vec2> onValueChanged;   // the normalised position after each move

  /// Both normalised positions.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float n);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float n);
  /// Gliding speed in canvas pixels per second.
  Vec2 velocity() const { return velocity_; }
  /// A drag is moving the content now.
  bool dragging() const { return dragging_; }
  /// Stops the gliding at once.
  void StopMovement() { velocity_ = {}; }

  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  Rect ViewRect() const;
  Vec2 Overshoot(Vec2 extraMove) const;
  Vec2 Scrollable() const;
  void MoveContent(Vec2 canvasDelta);
  bool dragging_ = false;     // a drag moves the content
  Vec2 velocity_{};           // canvas px per second
  Vec2 dragMoved_{};          // content moved by the drag since the last Update
  Vec2 lastNotified_{-1, -1}; // last normalised position told to the listeners
};

}  // namespace engine::ui
