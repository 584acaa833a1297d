#pragma once
// The headless test harness: a fresh world with a fixed frame time and a seeded random source.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace wgtest {

class Harness {
 public:
  /// A new world; frames last `frameSeconds` of real time; the random source starts at `seed`.
  explicit Harness(float frameSeconds = 1.0f / 60.0f, unsigned seed = 1);
  ~Harness();

  engine::World& world() { return *world_; }

  /// Builds a scene at index 0 from `build` and loads it now, as the game loads its scenes.
  void LoadScene(std::function<void(engine::World&)> build, int index = 0);

  /// Runs `frames` frames of the fixed frame time.
  void Step(int frames = 1);
  /// Runs frames until `seconds` of real time have passed.
  void StepSeconds(double seconds);
  /// Runs frames until `condition` holds; false if it did not within `maxFrames`.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
  /// Runs frames, giving worker threads real time, until `condition` holds or `timeout` passes.
  bool StepUntilReal(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  /// Moves real time on without running a frame.
  void AdvanceRealTime(double seconds) { world_->AdvanceRealtime(seconds); }

  void Pause() { world_->SetApplicationPaused(true); }
  void Resume() { world_->SetApplicationPaused(false); }
  void Quit() { world_->Quit(); }

  float frameSeconds() const { return frame_; }

 private:
  float frame_;                           // real seconds per frame
  std::unique_ptr<engine::World> world_;  // the world under test
};

}  // namespace wgtest
