#pragma once
// A value between a minimum and a maximum that a touch drags.
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// Which way the value grows on the screen.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A slider or progress bar. A touch down on it jumps the value to the touch and a drag follows
/// it, across the rect of the handle's parent (else of the fill's parent, else of the slider).
/// The model keeps `fillRect` anchored from the minimum end to the value and `handleRect`
/// anchored at the value, so the drawing just draws those images.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  Handle<RectTransform> fillRect;    // the filled part; its anchors follow the value
  Handle<RectTransform> handleRect;  // the knob; its anchors follow the value
  SliderDirection direction = SliderDirection::LeftToRight;  // where the maximum is
  Listeners<float> onValueChanged;   // the new value, after each change by a touch or SetValue

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  /// Changing the range or wholeNumbers clamps (or rounds) the value again; listeners hear it
  /// when that changes the value.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool w);

  float value() const { return value_; }
  /// Clamps (and rounds, with wholeNumbers) `v`; listeners hear it when the value changed.
  void SetValue(float v) { Set(v, true); }
  /// The same without telling the listeners.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 canvasPoint);
  float min_ = 0.0f;     // lowest value
  float max_ = 1.0f;     // highest value
  bool whole_ = false;   // the value is rounded to whole numbers
  float value_ = 0.0f;   // the value
};

}  // namespace engine::ui
