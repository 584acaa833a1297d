/*
 * Turns anchors, pivot, size delta, position and scale into rectangles on the canvas. Queries go
 * through Compute, which recurses up the parent widgets to a root and builds the placement on the
 * way back down. Nothing is cached, so a changed field shows in the next query, at a cost of one
 * step per ancestor. The setters write only layout fields.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectOf(const GameObject& o) { return o.GetComponent<RectTransform>(); }

GameObject* CreateWidget(World& world, std::string name, GameObject* parent) {
  GameObject* o = world.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

RectTransform* RectTransform::parentWidget() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (RectTransform* r = RectOf(*p)) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// Size stays unscaled for children to anchor against, while scale multiplies down the chain. With
// an unscaled parent 200 wide at x 100, anchors 0 to 1, sizeDelta -20, pivot 0.5 and scale 0.5,
// the size is 180, the drawn width 90, lx 55 and rect.x 155.
RectTransform::Placement RectTransform::Compute() const {
  RectTransform* parent = parentWidget();
  Canvas* own = GetComponent<Canvas>();
  // A root fills the canvas whatever its own layout fields hold, which also ends the recursion.
  if (!parent || (own && own->isRootCanvas())) return {kCanvasRect, {1.0f, 1.0f}, {kCanvasWidth, kCanvasHeight}};
  Placement p = parent->Compute();
  // Layout in the parent's unscaled space, origin at the parent's top-left corner.
  float ax0 = anchorMin.x * p.size.x, ax1 = anchorMax.x * p.size.x;
  float ay0 = anchorMin.y * p.size.y, ay1 = anchorMax.y * p.size.y;
  Vec2 sz{ax1 - ax0 + sizeDelta.x, ay1 - ay0 + sizeDelta.y};
  Vec2 pivotPoint{ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x, ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
  Vec2 scaled{sz.x * std::fabs(scale.x), sz.y * std::fabs(scale.y)};
  float lx = pivotPoint.x - pivot.x * scaled.x;
  float ly = pivotPoint.y - pivot.y * scaled.y;
  Placement out;
  out.size = sz;
  out.scale = {p.scale.x * std::fabs(scale.x), p.scale.y * std::fabs(scale.y)};
  out.rect = {p.rect.x + lx * p.scale.x, p.rect.y + ly * p.scale.y, scaled.x * p.scale.x, scaled.y * p.scale.y};
  return out;
}

Rect RectTransform::rect() const { return Compute().rect; }
Vec2 RectTransform::size() const { return Compute().size; }
Vec2 RectTransform::lossyScale() const { return Compute().scale; }

Rect RectTransform::parentRect() const {
  RectTransform* parent = parentWidget();
  return parent ? parent->rect() : kCanvasRect;
}

void RectTransform::SetSize(Vec2 s) {
  Vec2 now = size();
  // Applies the difference because the anchor span counts too: span 100 plus sizeDelta 20 is 120,
  // so asking for 150 makes sizeDelta 50.
  sizeDelta = {sizeDelta.x + s.x - now.x, sizeDelta.y + s.y - now.y};
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(top + bottom)};
  // Shifts the centre by half the margin difference: left 10 and right 30 in a parent 200 wide
  // give position -10 and width 160, so edges at 10 and 170.
  anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 s) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = s;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
  Placement p = Compute();
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(canvasPoint.x - p.rect.x, p.scale.x), div(canvasPoint.y - p.rect.y, p.scale.y)};
}

}  // namespace engine::ui
