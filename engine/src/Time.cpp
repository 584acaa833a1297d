/*
 * Advances the frame clocks, with game time scaled and capped.
 */
#include "engine/Time.h"

namespace engine {

namespace {
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long hitch does not become a huge step
}

void Time::Reset() {
  delta_ = 0.0f;
  unscaledDelta_ = 0.0f;
  time_ = 0.0;
  realtime_ = 0.0;
  scale_ = 1.0f;
  fixedDelta_ = 0.02f;
  frame_ = 0;
}

void Time::BeginFrame(float unscaledDelta) {
  if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
  // Added before the cap: a 2 s hitch counts fully here but adds only a third of a second to time_
  // at scale 1.
  realtime_ += unscaledDelta;
  if (unscaledDelta > kMaxFrameSeconds) unscaledDelta = kMaxFrameSeconds;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * scale_;
  time_ += delta_;
  ++frame_;
}

}  // namespace engine
