/*
 * Tests routines run by a component: when they start, what each kind of wait lets through, and
 * what ends them. Runner's routines add a line to trace as they get past their waits, and the
 * tests start one, step frames and compare the trace. A routine runs to its first wait inside
 * StartCoroutine, so the trace can have lines before any h.Step; after that it goes on during
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Runs the routine that a test hands it and keeps a trace of its steps.
class Runner : public Component {
 public:
  std::vector<std::string> trace;  // steps in the order they ran

  // Takes n steps to finish: Ticks(2) records tick0 at the start, tick1 in the first step and end
  // in the second. With n = 0 it ends at once without a wait.
  Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("tick" + std::to_string(i));
      co_await NextFrame{};
    }
    trace.push_back("end");
  }
  Routine GameSeconds(double s) {
    co_await WaitForSeconds{s};
    trace.push_back("game");
  }
  Routine RealSeconds(double s) {
    co_await WaitForSecondsRealtime{s};
    trace.push_back("real");
  }
  // Only the pointer is kept, so a test can change the flag during the wait, and the flag must
  // outlive the routine.
  Routine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    trace.push_back("until");
  }
  Routine Holds(const bool* flag) {
    co_await WaitUntilHolds{[flag] { return *flag; }};
    trace.push_back("holds");
  }
  static inline Runner* Instance = nullptr;  // for the wait for an instance
  Routine FindsInstance() {
    // The wait watches the variable itself, not its value at the call, so it can end when the
    // pointer is set later.
    Runner& found = co_await WaitForInstance(Instance);
    trace.push_back(&found == this ? "found me" : "found another");
  }
  Routine Parent() {
    trace.push_back("parent-begin");
    co_await Ticks(2);
    trace.push_back("parent-end");
  }
  Routine StopsItself() {
    // This wait lets StartCoroutine return first, so the test can store the handle in self before
    // it is used below.
    co_await NextFrame{};
    trace.push_back("before");
    StopCoroutine(self);
    // A running coroutine gives up control only at a suspension point, so the stop shows here: the
    // routine is not resumed past this wait.
    co_await NextFrame{};
    trace.push_back("after");
  }
  Routine DestroysItsObject() {
    co_await NextFrame{};
    world().DestroyImmediate(&gameObject());
    trace.push_back("still running until the next wait");
    co_await NextFrame{};
    trace.push_back("never");
  }
  // The label is taken by value because the routine outlives the call's arguments; a reference to
  // a temporary would dangle after the first wait. The condition holds for any label that is not
  // empty, so it passes at its first check.
  Routine Named(std::string label) {
    std::string done = label + " done";
    co_await WaitUntil{[this, label] { return !label.empty() && trace.size() < 100; }};
    co_await Ticks(1);
    trace.push_back(done);
  }
  RoutineHandle self;  // the handle of the routine that stops itself
};

struct RoutineTest : ::testing::Test {
  wgtest::Harness h;
  // Members are initialised in the order they are declared, so h has to stay above this line.
  Runner* r = h.world().CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOnceAFrame) {
  RoutineHandle handle = r->StartCoroutine(r->Ticks(2));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick0"}));
  EXPECT_TRUE(handle.IsRunning());
  h.Step();
  EXPECT_EQ(r->trace.back(), "tick1");
  h.Step();
  EXPECT_EQ(r->trace.back(), "end");
  EXPECT_FALSE(handle.IsRunning());
}

struct ScaleCase {
  float scale;     // time scale during the wait
  int frames;      // frames of 1/60 s stepped
  bool resumed;    // whether a 1 s game-time wait has ended
};

class GameTimeWait : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameTimeWait, FollowsTheTimeScale) {
  Time::SetTimeScale(GetParam().scale);
  r->StartCoroutine(r->GameSeconds(1.0));
  h.Step(GetParam().frames);
  // GameSeconds records nothing until its wait ends, so a trace with any line means it has
  // resumed.
  EXPECT_EQ(!r->trace.empty(), GetParam().resumed);
}

// The frame counts sit one either side of the limit: 59 frames give 0.98 s and 61 give 1.02 s, or
// at double speed 29 give 0.97 s and 31 give 1.03 s. Exactly 60 or 30 could fall either way
// through rounding. At scale 0 even 600 frames add no game time.
INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait,
                         ::testing::Values(ScaleCase{1.0f, 59, false}, ScaleCase{1.0f, 61, true},
                                           ScaleCase{2.0f, 31, true}, ScaleCase{2.0f, 29, false},
                                           ScaleCase{0.0f, 600, false}));

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScaleAndTimeAdvancedOutsideFrames) {
  Time::SetTimeScale(0.0f);
  r->StartCoroutine(r->RealSeconds(5.0));
  h.Step(60);
  EXPECT_TRUE(r->trace.empty());
  // These four seconds count toward the wait: with the 60 frames before and one after, about 5.02
  // s have passed, just over the 5 asked for.
  h.AdvanceRealTime(4.0);
  h.Step();
  EXPECT_EQ(r->trace, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
  // True from the start, so only the rule about the next frame can hold the routine back.
  bool flag = true;
  r->StartCoroutine(r->Until(&flag));
  EXPECT_TRUE(r->trace.empty()) << "a condition is first checked in the next frame";
  h.Step();
  EXPECT_EQ(r->trace, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, WaitUntilHoldsGoesStraightOnWhenTheConditionHoldsElseWaitsForIt) {
  bool holds = true;
  r->StartCoroutine(r->Holds(&holds));
  EXPECT_EQ(r->trace, (std::vector<std::string>{"holds"})) << "in the same frame";
  r->trace.clear();
  holds = false;
  r->StartCoroutine(r->Holds(&holds));
  h.Step(3);
  EXPECT_TRUE(r->trace.empty());
  holds = true;
  h.Step();
  EXPECT_EQ(r->trace, (std::vector<std::string>{"holds"}));
}

TEST_F(RoutineTest, WaitForInstanceGivesTheInstanceOnceItExists) {
  Runner::Instance = r;
  r->StartCoroutine(r->FindsInstance());
  EXPECT_EQ(r->trace, (std::vector<std::string>{"found me"})) << "in the same frame";
  // The variable is empty again, so the second routine has to wait, and the trace keeps the single
  // line of the first.
  Runner::Instance = nullptr;
  r->StartCoroutine(r->FindsInstance());
  h.Step(2);
  EXPECT_EQ(r->trace.size(), 1u);
  Runner::Instance = r;
  h.Step();
  EXPECT_EQ(r->trace, (std::vector<std::string>{"found me", "found me"}));
  Runner::Instance = nullptr;
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  r->StartCoroutine(r->Parent());
  // One step more than the two waits in Ticks(2), so this checks the order of the lines but not
  // the exact frame in which the parent goes on.
  h.Step(3);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"parent-begin", "tick0", "tick1", "end", "parent-end"}));
}

TEST_F(RoutineTest, WaitsThatOwnMemoryAreReleasedOnce) {
  // 64 characters do not fit a string's inner buffer in the common libraries, so the copies in the
  // routine and in its condition own heap memory, and a second release of one would be an error.
  r->StartCoroutine(r->Named(std::string(64, 'n')));
  h.Step(4);
  EXPECT_EQ(r->trace.back(), std::string(64, 'n') + " done");
}

TEST_F(RoutineTest, StopOneStopAllAndStopFromInside) {
  RoutineHandle a = r->StartCoroutine(r->Ticks(10));
  RoutineHandle b = r->StartCoroutine(r->Ticks(10));
  r->StopCoroutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  r->StopAllCoroutines();
  EXPECT_FALSE(b.IsRunning());
  // Drops the tick0 of both routines, so any line found later would come from one that was not
  // really stopped.
  r->trace.clear();
  h.Step(2);
  EXPECT_TRUE(r->trace.empty());

  r->self = r->StartCoroutine(r->StopsItself());
  h.Step(3);
  EXPECT_FALSE(r->self.IsRunning());
  EXPECT_EQ(r->trace, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, PausedWhileTheObjectIsInactiveAndEndedWithIt) {
  RoutineHandle handle = r->StartCoroutine(r->Ticks(3));
  r->gameObject().SetActive(false);
  h.Step(5);
  // Five inactive frames add nothing, yet the wait is not lost: the first active frame goes on
  // with tick1.
  EXPECT_EQ(r->trace, (std::vector<std::string>{"tick0"}));
  r->gameObject().SetActive(true);
  h.Step();
  EXPECT_EQ(r->trace.back(), "tick1");
  Destroy(&r->gameObject());
  h.Step();
  // The handle may be asked after its runner is gone; r itself may not.
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsSafely) {
  RoutineHandle handle = r->StartCoroutine(r->DestroysItsObject());
  Handle<Runner> alive(r);
  h.Step(3);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
