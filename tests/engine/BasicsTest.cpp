/*
 * Checks the random ranges and seeds, the scaled and real clocks, and the log capture. The random
 * tests work on shared static state, so each seeds the generator before it draws; the time and log
 * tests build a harness first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "support/Harness.h"

using namespace engine;

TEST(RandomTest, RangesHoldTheirBoundsAndASeedRepeats) {
  Random::InitState(7);
  std::set<int> ints;
  bool sawTop = false, sawBottom = false;
  // The integer range leaves out its upper bound while the float range may reach it. About one
  // float draw in 200 lands above 0.99, so 5000 draws reach both ends, and the fixed seed makes
  // the outcome repeat.
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    ints.insert(v);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    sawTop |= f > 0.99f;
    sawBottom |= f < -0.99f;
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(sawTop && sawBottom);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);

  Random::InitState(42);
  float a = Random::Range(0.0f, 100.0f);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0.0f, 100.0f), a);
}

TEST(RandomTest, EachRunDrawsFromItsOwnClockSeedAndATestSeedRepeats) {
  auto draws = [] {
    std::vector<int> d;
    for (int i = 0; i < 8; ++i) d.push_back(Random::Range(0, 1000000));
    return d;
  };
  const std::uint32_t first = Random::InitStateFromClock();
  const std::vector<int> firstRun = draws();
  // The pause lets the clock move on, since two seeds taken at the same instant could be equal.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::uint32_t second = Random::InitStateFromClock();
  EXPECT_NE(first, second);
  EXPECT_NE(draws(), firstRun);
  Random::InitState(first);
  EXPECT_EQ(draws(), firstRun) << "the seed repeats its run";
}

TEST(TimeTest, GameTimeFollowsTheScaleRealTimeDoesNot) {
  wgtest::Harness h(0.1f);
  Time::SetTimeScale(2.0f);
  h.Step(5);
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(0.0f);
  h.Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  // Five scaled frames and one at scale 0: a frame counts even when no game time passes in it.
  EXPECT_EQ(Time::frameCount(), 6);
}

TEST(LogTest, CaptureKeepsLevelAndText) {
  wgtest::Harness h;
  Debug::Log("loaded {} records", 3);
  Debug::LogWarning("slow frame");
  Debug::LogError("bad save");
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Info, "loaded 3 records"));
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Warning, "slow frame"));
  EXPECT_FALSE(LogCapture::Contains(LogLevel::Info, "bad save"));
  LogCapture::Clear();
  EXPECT_TRUE(LogCapture::Lines().empty());
}
