/*
 * Drives a world by hand, one fixed-length frame at a time. The constructor clears the captured
 * log and seeds the random source before the world exists, and the waiting loops test their
 * condition before each frame and once more at the end.
 */
#include "support/Harness.h"

#include <thread>

namespace wgtest {

Harness::Harness(float frameSeconds, unsigned seed) : frame_(frameSeconds) {
  engine::LogCapture::SetConsoleEcho(false);
  engine::LogCapture::Clear();
  engine::Random::InitState(seed);
  world_ = std::make_unique<engine::World>();
}

Harness::~Harness() { world_.reset(); }

void Harness::LoadScene(std::function<void(engine::World&)> build, int index) {
  world_->scenes().Register(index, "Test", std::move(build));
  world_->scenes().LoadSceneNow(index);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Frame(frame_);
}

void Harness::StepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame: at 1/60 s, 0.04 s gives 2.9, cut to 2. Zero or
  // negative seconds still run one frame.
  int frames = static_cast<int>(seconds / frame_ + 0.5);
  Step(frames < 1 ? 1 : frames);
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

bool Harness::StepUntilReal(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace wgtest
