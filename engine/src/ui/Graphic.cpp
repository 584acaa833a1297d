/*
 * Works out which part of a rect an image covers, for partial fills and for keeping an aspect
 * ratio.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

Rect Image::FilledRect(Rect r) const {
  if (type != ImageType::Filled) return r;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * fillAmount_;
      return {fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    case FillMethod::Vertical: {
      float h = r.height * fillAmount_;
      // Canvas y grows downward: the bottom origin keeps the lower part.
      return {r.x, fillOrigin == 1 ? r.y : r.y + r.height - h, r.width, h};
    }
    // A radial fill has no rectangular shape, so the whole rect is returned.
    case FillMethod::Radial360: return r;
  }
  return r;
}

Rect Image::FitAspect(Rect r, float aspect) {
  // Written as a negation so that a NaN aspect also leaves the rect unchanged.
  if (!(aspect > 0.0f) || r.width <= 0.0f || r.height <= 0.0f) return r;
  // A 200 by 100 rect with aspect 1 becomes 100 by 100, moved right by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

}  // namespace engine::ui
