/*
 * Moves an object part of the way towards its target plus the offset measured in Start.
 */
#include "core/CameraFollow.h"

#include "engine/Time.h"

void CameraFollow::Start() {
  if (engine::GameObject* t = target.get()) offset = transform().position() - t->transform().position();
}

void CameraFollow::Update() { Follow(engine::Time::deltaTime()); }

void CameraFollow::Follow(float frameSeconds) {
  engine::GameObject* t = target.get();
  if (!t) return;
  targetPos = t->transform().position() + offset;
  // The clamp prevents overshooting on long frames: speed 5 covers 0.1 of the gap in 0.02 s and
  // all of it in 0.5 s.
  float share = engine::Clamp01(lerpSpeed * frameSeconds);
  engine::Vec3 position = transform().position();
  transform().SetPosition(position + (targetPos - position) * share);
}
