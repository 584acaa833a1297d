/*
 * Projects the world point, at depth 0, through the main camera; without a camera or rect the
 * widget stays put.
 */
#include "scenes/WorldAnchor.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

void WorldAnchor::Follow() {
  const engine::Camera* cam = engine::Camera::main();
  engine::ui::RectTransform* rect = engine::ui::RectOf(gameObject());
  if (!cam || !rect) return;
  rect->anchoredPosition = cam->WorldToScreen({world.x, world.y, 0.0f});
}

}  // namespace scenes
