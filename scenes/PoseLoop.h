#pragma once
// Plays the generated pose strips on a set of sprite renderers: every renderer shows
// `<prefix><pose>` and the frames advance together; the pose changes every few seconds.
// A stand-in for the animator on the start screen's row of figures.
#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace scenes {

class PoseLoop : public engine::Component {
 public:
  /// Adds a renderer that shows the strips whose names start with `prefix` ("slime/").
  void Add(engine::SpriteRenderer* r, std::string prefix);
  /// Adds a renderer that loops through every frame of one strip, whatever the pose.
  void AddStrip(engine::SpriteRenderer* r, std::string sheet);
  /// Shows `pose` from its first frame.
  void Play(art::Pose pose);
  art::Pose pose() const { return pose_; }

  void Start() override { Play(pose_); }
  void Update() override;

  float framesPerSecond = 8.0f;   // strip speed
  float secondsPerPose = 2.0f;    // 0: keep the pose
  art::Pose firstPose = art::Pose::Idle;  // the pose shown at start

 private:
  struct Part {
    engine::Handle<engine::SpriteRenderer> renderer;  // shows the strip
    std::string prefix;                               // strip name before the pose
    bool posed = true;                                // false: `prefix` is the whole strip name
  };
  void Show();
  std::vector<Part> parts_;          // every renderer played
  art::Pose pose_ = art::Pose::Idle; // pose shown
  float frameTime_ = 0;              // seconds into the strip
  float poseTime_ = 0;               // seconds into the pose
  bool started_ = false;             // firstPose applied
};

}  // namespace scenes
