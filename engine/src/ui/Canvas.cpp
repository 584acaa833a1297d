/*
 * Answers questions about a UI object by walking up its parents: which canvas sorts it, how its
 * groups fade it or block input, and which area its masks leave visible. The group walks include
 * the object itself, and disabled groups and masks are passed over.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Starts at the parent, so a canvas never finds itself.
const Canvas* CanvasAbove(const GameObject& o) {
  return o.parent() ? o.parent()->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

// Stops at the nearest canvas with overrideSorting, this one included, or else at the topmost.
const Canvas* Canvas::layerCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    const Canvas* above = CanvasAbove(c->gameObject());
    if (!above) break;
    c = above;
  }
  return c;
}

float GroupAlpha(const GameObject& o) {
  float a = 1.0f;
  for (const GameObject* g = &o; g; g = g->parent())
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled()) a *= cg->alpha;
  return a;
}

bool GroupsAllowInteraction(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled() && !cg->interactable) return false;
  return true;
}

bool GroupsBlockRaycasts(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled() && !cg->blocksRaycasts) return false;
  return true;
}

std::optional<Rect> ClipRectOf(const GameObject& o) {
  std::optional<Rect> clip;
  // Starts at the parent, so a mask does not clip its own object.
  for (const GameObject* g = o.parent(); g; g = g->parent()) {
    RectMask2D* m = g->GetComponent<RectMask2D>();
    RectTransform* rt = RectOf(*g);
    if (!m || !m->enabled() || !rt) continue;
    Rect r = rt->rect();
    if (!clip) {
      clip = r;
      continue;
    }
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->width, r.x + r.width), y1 = std::min(clip->y + clip->height, r.y + r.height);
    // Masks that do not overlap give a size of 0, not a negative one; no mask at all gives an
    // empty optional.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

}  // namespace engine::ui
