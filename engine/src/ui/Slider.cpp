/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags become a 0 to 1 fraction of the track, then a value that passes through Set,
 * where it is clamped, drawn and reported. Changing the range or rounding sends the current value
 * through Set again, so listeners hear of it if it had to change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
  whole_ = w;
  Set(value_, true);
}

float Slider::ClampValue(float v) const {
  // Sorting the bounds lets min_ exceed max_, which reverses the slider: with min 10 and max 0, a
  // fraction of 0.25 means 7.5.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  if (nv == value_) {
    // An unchanged value can still need drawing: 5 in 0 to 10 fills half, but only a quarter once
    // the maximum is 20.
    UpdateVisuals();
    return;
  }
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0.0f;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Clamp01(n)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    switch (direction) {
      case SliderDirection::LeftToRight: f->anchorMin = {0, 0}; f->anchorMax = {n, 1}; break;
      case SliderDirection::RightToLeft: f->anchorMin = {1 - n, 0}; f->anchorMax = {1, 1}; break;
      // Anchor y grows downwards, so a fill rising from the bottom starts at 1 - n: at 0.25 it
      // covers 0.75 to 1.
      case SliderDirection::BottomToTop: f->anchorMin = {0, 1 - n}; f->anchorMax = {1, 1}; break;
      case SliderDirection::TopToBottom: f->anchorMin = {0, 0}; f->anchorMax = {1, n}; break;
    }
  }
  if (RectTransform* hr = handleRect.get()) {
    switch (direction) {
      // Both anchors share one x, so the handle keeps its width from sizeDelta while its position
      // follows the value.
      case SliderDirection::LeftToRight: hr->anchorMin = {n, 0}; hr->anchorMax = {n, 1}; break;
      case SliderDirection::RightToLeft: hr->anchorMin = {1 - n, 0}; hr->anchorMax = {1 - n, 1}; break;
      case SliderDirection::BottomToTop: hr->anchorMin = {0, 1 - n}; hr->anchorMax = {1, 1 - n}; break;
      case SliderDirection::TopToBottom: hr->anchorMin = {0, n}; hr->anchorMax = {1, n}; break;
    }
  }
}

void Slider::SetFromPointer(Vec2 p) {
  RectTransform* area = nullptr;
  // Measures against the widget whose space the handle's anchors use, so the handle lands under
  // the pointer. The fill's parent and then the slider's own rect stand in when there is none.
  if (RectTransform* hr = handleRect.get()) area = hr->parentWidget();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentWidget();
  if (!area) area = RectOf(gameObject());
  if (!area) return;
  Rect r = area->rect();
  float fx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
  float fy = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
  float n = 0.0f;
  switch (direction) {
    case SliderDirection::LeftToRight: n = fx; break;
    case SliderDirection::RightToLeft: n = 1 - fx; break;
    case SliderDirection::BottomToTop: n = 1 - fy; break;
    case SliderDirection::TopToBottom: n = fy; break;
  }
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call records the press and selection before the value jumps to the pointer.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
