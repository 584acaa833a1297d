#pragma once
// The placement of a widget in the 1920x1080 reference canvas: anchors in the parent rect, a
// pivot, an anchored position and a size. Canvas coordinates have their origin at the top-left
// corner and y grows downward, like the touches of engine::Input.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class Canvas;

/// Width and height of the reference canvas in which every widget is placed.
inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;
/// The whole reference canvas as a rect.
inline constexpr Rect kCanvasRect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};

/// The rect of a widget. The parent rect is that of the nearest ancestor object with a
/// RectTransform; a RectTransform on an object that carries a root Canvas (or has no widget
/// above it) covers the whole reference canvas. All fractions are in 0..1 with (0, 0) at the
/// top-left corner of the parent rect and (1, 1) at its bottom-right corner.
///   anchor box  = the part of the parent rect between anchorMin and anchorMax
///   size        = anchor box size + sizeDelta
///   pivot point = the anchor box point at fraction `pivot` + anchoredPosition
///   rect        = the rect of `size` that has its fraction `pivot` at the pivot point
/// `scale` then grows or shrinks the rect (and its children) about the pivot point.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};      // top-left corner of the anchor box, fractions of the parent rect
  Vec2 anchorMax{0.5f, 0.5f};      // bottom-right corner of the anchor box
  Vec2 pivot{0.5f, 0.5f};          // fraction of the own rect that sits on the pivot point
  Vec2 anchoredPosition{};         // pivot point offset from its anchor-box point, px, y down
  Vec2 sizeDelta{100.0f, 100.0f};  // own size minus the anchor box size, px
  Vec2 scale{1.0f, 1.0f};          // about the pivot point; also scales the children

  /// The rect in canvas pixels, after the scales of this widget and every parent widget.
  Rect rect() const;
  /// The unscaled size in pixels (anchor box size + sizeDelta).
  Vec2 size() const;
  /// The product of the scales of this widget and every parent widget.
  Vec2 lossyScale() const;
  /// The rect of the parent widget in canvas pixels (the whole canvas at the top).
  Rect parentRect() const;
  /// The nearest ancestor's RectTransform, or nullptr at the top.
  RectTransform* parentWidget() const;
  /// The nearest Canvas on this object or above it, or nullptr when the widget is not on one.
  Canvas* canvas() const;

  /// Sets sizeDelta so that size() becomes `s` with the current anchors.
  void SetSize(Vec2 s);
  /// Sets both anchors to one point of the parent rect (a fixed-size widget).
  void SetAnchor(Vec2 point) { anchorMin = anchorMax = point; }
  /// Stretches over the parent rect, less the given margins (px), pivot in the middle.
  void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
  /// Places a fixed-size widget: anchor and pivot at `anchorAndPivot`, the pivot point at
  /// `position` from that anchor, of size `s`.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 s);

  /// True when the canvas point lies inside rect().
  bool Contains(Vec2 canvasPoint) const { return rect().Contains(canvasPoint); }
  /// A canvas point as unscaled pixels from this rect's top-left corner.
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;

 private:
  struct Placement {
    Rect rect;    // in canvas pixels
    Vec2 scale;   // accumulated scale
    Vec2 size;    // unscaled size
  };
  Placement Compute() const;
};

/// The RectTransform of `o`, or nullptr.
RectTransform* RectOf(const GameObject& o);

/// A new widget object under `parent` (a RectTransform already added): the usual way to build UI.
GameObject* CreateWidget(World& world, std::string name, GameObject* parent);

}  // namespace engine::ui
