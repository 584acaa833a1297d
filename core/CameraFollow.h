#pragma once
// A smoothed follow of a target: the camera (or anything) keeps its starting offset to the
// target and closes the gap a little every frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

/// Follows `target` at the offset it had at the first activation, moving a share
/// lerpSpeed × frame time (at most all) of the remaining distance each frame. Does nothing
/// while there is no target.
class CameraFollow : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;  // what to follow
  float lerpSpeed = 1.0f;                     // share of the distance covered per second

  /// One frame of following for a frame of `frameSeconds` game seconds.
  void Follow(float frameSeconds);

  /// Takes the offset to the target.
  void Start() override;
  /// Follows for the frame's game time.
  void Update() override;

 private:
  engine::Vec3 offset{};     // own position minus the target's, at the start
  engine::Vec3 targetPos{};  // where the follow heads this frame
};
