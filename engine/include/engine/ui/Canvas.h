#pragma once
// The roots and groups of the UI: canvases with a sort order, groups that fade or lock a
// subtree, and masks that clip their children.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

/// A layer of UI over the game. A Canvas with no Canvas above it is a root canvas: its
/// RectTransform covers the whole 1920x1080 reference canvas. Root canvases draw in order of
/// sortingOrder (then creation order) and the higher one is hit first. A Canvas below another
/// one belongs to that canvas's layer unless overrideSorting is set, which makes it a layer of
/// its own with its own sortingOrder.
class Canvas : public Component {
 public:
  int sortingOrder = 0;         // higher draws over lower and is hit first
  bool overrideSorting = false; // for a nested canvas: a layer of its own

  /// True for a canvas without a canvas above it.
  bool isRootCanvas() const;
  /// The canvas whose layer this one belongs to (itself for a root or override canvas).
  const Canvas* layerCanvas() const;
  /// The sortingOrder of the layer this canvas belongs to.
  int effectiveSortingOrder() const { return layerCanvas()->sortingOrder; }
};

/// Fades and locks the widgets on its object and below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;          // multiplies the alpha of every graphic below
  bool interactable = true;    // false: no selectable below reacts
  bool blocksRaycasts = true;  // false: touches go through every graphic below
};

/// Clips the drawing and the hits of every widget below it to its own rect.
class RectMask2D : public Component {};

/// The product of the alpha of every enabled CanvasGroup on `o` and above it.
float GroupAlpha(const GameObject& o);
/// False when an enabled CanvasGroup on `o` or above it is not interactable.
bool GroupsAllowInteraction(const GameObject& o);
/// False when an enabled CanvasGroup on `o` or above it does not block raycasts.
bool GroupsBlockRaycasts(const GameObject& o);
/// The intersection of the rects of every enabled RectMask2D above `o` (not on it), if any.
std::optional<Rect> ClipRectOf(const GameObject& o);

}  // namespace engine::ui
