#pragma once
// The world's random source: the game seeds it from the clock once at start, so that every run
// plays differently; a test seeds it to make its run repeat.
#include <cstdint>

namespace engine {

class Random {
 public:
  /// Restarts the sequence from `seed`.
  static void InitState(std::uint32_t seed);
  /// Restarts the sequence from a seed taken from the clock; returns that seed.
  static std::uint32_t InitStateFromClock();
  /// A float in [min, max], both ends included; min when max < min.
  static float Range(float min, float max);
  /// An integer in [min, max), the upper end excluded; min when max <= min.
  static int Range(int min, int max);
  /// A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
