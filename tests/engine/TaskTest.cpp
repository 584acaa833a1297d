/*
 * Exercises coroutine tasks whose blocking parts run on a worker thread and whose remaining parts
 * resume on the main thread while the harness steps frames. Small coroutines return values, throw,
 * await one another and await temporaries that own memory. The tests start one, step frames with
 * `StepUntilReal` until it is done, and then read its result or error. A task therefore makes no
 * progress past its first background part unless frames run. The last tests cover tasks that
 * nobody keeps, including one begun while the world is being destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/Task.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

Task<int> SlowDouble(int v) {
  int r = co_await RunInBackground([v] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return v * 2;
  });
  co_return r;
}

Task<int> Failing() {
  co_await RunInBackground([]() -> int { throw std::runtime_error("no answer"); });
  co_return 0;
}

// Each step needs the result of the one before: 2 doubles to 4, then 4 to 8. The thread id is
// taken after both waits, so it shows where the continuation ran.
Task<std::string> Chain(std::thread::id* continuedOn) {
  int a = co_await SlowDouble(2);
  int b = co_await SlowDouble(a);
  *continuedOn = std::this_thread::get_id();
  co_return std::to_string(b);
}

Task<void> CatchesError(std::string* message) {
  try {
    co_await Failing();
  } catch (const std::exception& e) {
    *message = e.what();
  }
}

TEST(TaskTest, BlockingPartRunsOffTheMainThreadAndTheRestInTheFrameLoop) {
  wgtest::Harness h;
  std::thread::id continuedOn;
  Task<std::string> t = Chain(&continuedOn);
  EXPECT_FALSE(t.IsDone());
  // The wait is longer than the 5 ms of the first background part, so the task is held up by the
  // lack of frames and not by the worker.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(t.IsDone()) << "continuations wait for the frame loop";
  ASSERT_TRUE(h.StepUntilReal([&] { return t.IsDone(); }));
  EXPECT_EQ(t.Get(), "8");
  EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST(TaskTest, ErrorsReachTheAwaitingCode) {
  wgtest::Harness h;
  std::string message;
  Task<void> t = CatchesError(&message);
  ASSERT_TRUE(h.StepUntilReal([&] { return t.IsDone(); }));
  EXPECT_EQ(message, "no answer");
  // The coroutine caught the exception itself, so its own task ends as a success. `direct` below
  // has no such handler and keeps the error until `Get` rethrows it.
  EXPECT_FALSE(t.Failed());

  Task<int> direct = Failing();
  ASSERT_TRUE(h.StepUntilReal([&] { return direct.IsDone(); }));
  EXPECT_TRUE(direct.Failed());
  EXPECT_THROW(direct.Get(), std::runtime_error);
}

// Awaited temporaries that own heap memory: g++ 12 destroys such a temporary twice, which the
// engine's awaiters must survive (the sanitizer build reports a double free otherwise).
Task<std::string> Echo(std::string text) {
  std::string got = co_await RunInBackground([text] { return text + "!"; });
  co_return got;
}

Task<std::string> AwaitsTemporaries(std::string text) {
  std::string a = co_await Echo(text);
  std::string b = co_await RunInBackground([a, pad = std::string(64, '-')] { return a + pad.substr(0, 1); });
  co_return b;
}

TEST(TaskTest, AwaitedTemporariesOwningMemoryAreReleasedOnce) {
  wgtest::Harness h;
  // Eighty characters are too long for the usual small-string buffer, so the text lives on the
  // heap and a second destruction would be noticed.
  Task<std::string> t = AwaitsTemporaries(std::string(80, 'x'));
  ASSERT_TRUE(h.StepUntilReal([&] { return t.IsDone(); }));
  EXPECT_EQ(t.Get(), std::string(80, 'x') + "!-");
}

TEST(TaskTest, AnUnkeptTaskFinishesOnItsOwnAndLogsItsError) {
  wgtest::Harness h;
  { Task<int> dropped = Failing(); }
  ASSERT_TRUE(h.StepUntilReal([] { return LogCapture::Contains(LogLevel::Error, "no answer"); }));
}

// Hands a farewell to a worker when it goes, as a component that tells a service it leaves.
struct Farewell : Component {
  std::shared_ptr<std::atomic<bool>> said;
  void OnDestroy() override {
    // The flag is a parameter and not a capture. Parameters are copied into the coroutine's frame,
    // whereas captures would die with the temporary lambda at the end of this statement, before
    // the coroutine resumes.
    Task<> unkept = [](std::shared_ptr<std::atomic<bool>> flag) -> Task<> {
      co_await RunInBackground([flag] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag->store(true);
      });
    }(said);
  }
};

TEST(TaskTest, WorkStartedWhileTheWorldGoesEndsBeforeIt) {
  auto said = std::make_shared<std::atomic<bool>>(false);
  {
    wgtest::Harness h;
    h.LoadScene([&](World& w) { w.CreateObject("Leaver")->AddComponent<Farewell>()->said = said; });
    h.Step();
  }
  // The harness was destroyed at the end of the block above. The flag can be relied on here only
  // if that destruction waits for the worker's 20 ms.
  EXPECT_TRUE(said->load());
}

}  // namespace
