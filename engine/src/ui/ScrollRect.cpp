/*
 * Scrolls a content widget inside a view by moving its anchoredPosition. Drag events move the
 * content at once and add the distance to dragMoved_, which Update turns into a smoothed velocity;
 * after release, Update glides on that velocity and handles the ends according to movementType.
 * Drags, glides and position setters pass through MoveContent, which notifies listeners.
 * Rectangles and moves are in canvas units, with y growing downwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Time.h"

namespace engine::ui {

Rect ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v->rect();
  RectTransform* own = RectOf(gameObject());
  return own ? own->rect() : Rect{};
}

// 1 on each axis that may scroll (switched on and content larger than the view), else 0.
Vec2 ScrollRect::Scrollable() const {
  RectTransform* c = content.get();
  if (!c) return {};
  Rect cr = c->rect(), v = ViewRect();
  return {horizontal && cr.width > v.width ? 1.0f : 0.0f, vertical && cr.height > v.height ? 1.0f : 0.0f};
}

// Vertically 1 is the top and 0 the bottom: content 300 high at y -50 in a view 100 high at y 0
// gives 1 - 50 / 200 = 0.75. An axis without room to scroll reports 0. The result is not clamped,
// so it leaves 0 to 1 while the content is pulled past an end.
Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return {};
  Rect cr = c->rect(), v = ViewRect();
  float rx = cr.width - v.width, ry = cr.height - v.height;
  float nx = rx > 0.0f ? (v.x - cr.x) / rx : 0.0f;
  float ny = ry > 0.0f ? 1.0f - (v.y - cr.y) / ry : 0.0f;
  return {nx, ny};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect cr = c->rect(), v = ViewRect();
  float rx = cr.width - v.width, ry = cr.height - v.height;
  Vec2 d{};
  if (rx > 0.0f) d.x = (v.x - Clamp01(n.x) * rx) - cr.x;
  if (ry > 0.0f) d.y = (v.y - (1.0f - Clamp01(n.y)) * ry) - cr.y;
  MoveContent(d);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetNormalizedPosition({n, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetNormalizedPosition({normalizedPosition().x, n}); }

// Signed distance by which the content would pass an end after moving by e. Subtracting it from
// the move lands exactly on the end: content at 5, view at 0 and a move of 10 give 15, and 10 - 15
// = -5 brings the content to 0.
Vec2 ScrollRect::Overshoot(Vec2 e) const {
  RectTransform* c = content.get();
  if (!c) return {};
  Rect cr = c->rect(), v = ViewRect();
  Vec2 s = Scrollable();
  Vec2 o{};
  auto axis = [](float pos, float len, float vpos, float vlen) {
    if (pos > vpos) return pos - vpos;                             // pulled past the start
    if (pos + len < vpos + vlen) return pos + len - (vpos + vlen);  // pulled past the end
    return 0.0f;
  };
  if (s.x > 0.0f) o.x = axis(cr.x + e.x, cr.width, v.x, v.width);
  if (s.y > 0.0f) o.y = axis(cr.y + e.y, cr.height, v.y, v.height);
  return o;
}

void ScrollRect::MoveContent(Vec2 d) {
  RectTransform* c = content.get();
  if (!c || (d.x == 0.0f && d.y == 0.0f)) return;
  RectTransform* parent = c->parentWidget();
  Vec2 ps = parent ? parent->lossyScale() : Vec2{1.0f, 1.0f};
  // anchoredPosition is in the parent's unscaled units, so under a parent scale of 2 a canvas move
  // of 10 adds 5.
  c->anchoredPosition += {ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f};
  Vec2 n = normalizedPosition();
  if (!(n == lastNotified_)) {
    // Stored before the call, so a listener that moves the content again compares against the new
    // position.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  dragMoved_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  Vec2 s = Scrollable();
  Vec2 d{e.delta.x * s.x, e.delta.y * s.y};
  if (movementType == MovementType::Clamped) {
    d -= Overshoot(d);
  } else if (movementType == MovementType::Elastic) {
    d -= Overshoot(d) * 0.5f;  // pulling past an end moves the content half as far
  }
  MoveContent(d);
  dragMoved_ += d;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Update() {
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f || !content) return;
  if (dragging_) {
    // Several drag events may arrive between two updates; their sum over dt is the current speed,
    // blended in so that one jerky frame does not decide the glide.
    Vec2 now = dragMoved_ / dt;
    float k = Clamp01(dt * 10.0f);
    velocity_ = velocity_ + (now - velocity_) * k;
    dragMoved_ = {};
    return;
  }
  if (!inertia) velocity_ = {};
  Vec2 move{};
  if (inertia) {
    // The power makes the decay independent of frame rate: a rate of 0.25 leaves a quarter of the
    // speed after one second, however many updates that took.
    float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // Decay alone only approaches zero, so speeds under 1 unit per second are cut off.
    if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
    if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
    move = velocity_ * dt;
  }
  if (movementType == MovementType::Clamped) {
    Vec2 o = Overshoot(move);
    if (o.x != 0.0f) velocity_.x = 0.0f;
    if (o.y != 0.0f) velocity_.y = 0.0f;
    move -= o;
  } else if (movementType == MovementType::Elastic) {
    Vec2 o = Overshoot(move);
    // Share of the overshoot taken back in this update: dt 0.02 with elasticity 0.1 gives 0.2.
    float back = elasticity > 0.0f ? Clamp01(dt / elasticity) : 1.0f;
    if (o.x != 0.0f) {
      velocity_.x = 0.0f;
      // Within half a unit the whole overshoot goes, since a fraction of it would creep towards
      // the end without arriving.
      move.x -= std::fabs(o.x) < 0.5f ? o.x : o.x * back;
    }
    if (o.y != 0.0f) {
      velocity_.y = 0.0f;
      move.y -= std::fabs(o.y) < 0.5f ? o.y : o.y * back;
    }
  }
  MoveContent(move);
}

}  // namespace engine::ui
