#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
std::mt19937& Engine() {
  static std::mt19937 rng(12345u);
  return rng;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

std::uint32_t Random::InitStateFromClock() {
  // The clock's nanoseconds folded into 32 bits: runs a moment apart get unrelated seeds.
  auto t = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  t ^= t >> 33;
  t *= 0xff51afd7ed558ccdULL;
  t ^= t >> 33;
  const auto seed = static_cast<std::uint32_t>(t ^ (t >> 32));
  InitState(seed);
  return seed;
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // 2^24 + 1 evenly spaced steps from 0 to 1, both ends included.
  constexpr std::uint32_t kSteps = 1u << 24;
  float x = static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, kSteps)(Engine())) /
            static_cast<float>(kSteps);
  float v = min + (max - min) * x;
  return v > max ? max : v;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

}  // namespace engine
