#include "scenes/PoseLoop.h"

#include <algorithm>

#include "engine/Time.h"

namespace scenes {

void PoseLoop::Add(engine::SpriteRenderer* r, std::string prefix) {
  parts_.push_back({r, std::move(prefix), true});
  Show();
}

void PoseLoop::AddStrip(engine::SpriteRenderer* r, std::string sheet) {
  parts_.push_back({r, std::move(sheet), false});
  Show();
}

void PoseLoop::Play(art::Pose pose) {
  if (!started_) {
    started_ = true;
    pose = firstPose;
  }
  pose_ = pose;
  frameTime_ = poseTime_ = 0;
  Show();
}

void PoseLoop::Show() {
  // Death holds its last frame; the other poses loop.
  int ticks = static_cast<int>(frameTime_ * framesPerSecond);
  int frame = pose_ == art::Pose::Death ? std::min(ticks, art::kPoseFrames - 1) : ticks % art::kPoseFrames;
  for (Part& p : parts_) {
    engine::SpriteRenderer* r = p.renderer.get();
    if (!r) continue;
    // A plain strip keeps counting: the drawing wraps the frame into the strip's length.
    r->sprite = p.posed ? p.prefix + std::string(art::PoseName(pose_)) : p.prefix;
    r->frame = p.posed ? frame : ticks;
  }
}

void PoseLoop::Update() {
  float dt = engine::Time::deltaTime();
  frameTime_ += dt;
  poseTime_ += dt;
  if (secondsPerPose > 0 && poseTime_ >= secondsPerPose) {
    auto next = static_cast<std::size_t>(pose_) + 1;
    Play(art::kPoses[next % art::kPoses.size()]);
  }
  Show();
}

}  // namespace scenes
