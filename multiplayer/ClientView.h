#pragma once
// Where a client looks: the far side of the battlefield.
#include "engine/render/Camera.h"

namespace multiplayer {

/// The x of the main camera on a device that is not the host.
inline constexpr float kClientCameraX = 32.0f;

/// Moves the main camera to x = kClientCameraX, keeping y and z.
inline void LookFromClientSide() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec3 p = camera->transform().position();
  camera->transform().SetPosition({kClientCameraX, p.y, p.z});
}

}  // namespace multiplayer
