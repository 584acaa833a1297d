/*
 * Maps between world space and a canvas whose y grows downward, with the camera's position at the
 * canvas centre; both conversions therefore flip y.
 */
#include "engine/render/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::Current();
  return w ? w->FindObjectOfType<Camera>() : nullptr;
}

Vec2 Camera::halfExtents() const {
  return {orthographicSize * kCanvasWidth / kCanvasHeight, orthographicSize};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {kCanvasWidth * 0.5f + (world.x - eye.x) * ppu, kCanvasHeight * 0.5f - (world.y - eye.y) * ppu};
}

// Undoes WorldToScreen for x and y; depth cannot be recovered, so z is 0.
Vec3 Camera::ScreenToWorld(Vec2 canvas) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {eye.x + (canvas.x - kCanvasWidth * 0.5f) / ppu, eye.y - (canvas.y - kCanvasHeight * 0.5f) / ppu, 0.0f};
}

}  // namespace engine
