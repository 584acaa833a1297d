#pragma once
// Routines: C++20 coroutines owned by a component that wait for frames, game time, real time
// or a condition. Started with Component::StartCoroutine; ended by stopping them or by the
// destruction of their owner; paused while the owner's object is inactive.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/Object.h"

namespace engine {

class Component;

namespace detail {
/// Bookkeeping of one running routine, shared by the scheduler and the handles.
struct RoutineState {
  enum class Wait { None, NextFrame, GameTime, RealTime, Until, Child };
  std::coroutine_handle<> frame;           // the coroutine, destroyed when the routine ends
  Handle<Component> owner;                 // the component that runs it
  Wait wait = Wait::None;                  // what the routine waits for now
  double until = 0.0;                      // game or real time at which a timed wait ends
  long long waitFrame = -1;                // frame in which the wait began; checked from the next
  std::function<bool()> predicate;         // the condition of a WaitUntil
  std::shared_ptr<RoutineState> child;     // a routine this one awaits
  bool running = false;                    // inside resume() now
  bool done = false;                       // finished or stopped
  bool cancelled = false;                  // stopped; the frame goes once it is not running

  /// Ends the routine; safe to call from inside it.
  void Cancel();
  /// Destroys the coroutine frame once it is safe to.
  void Release();
};
}  // namespace detail

/// A coroutine that a component runs. Write a member function returning `Routine` and
/// `co_await` one of the waits below (or another Routine, which runs to its end first).
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using FrameHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : frame_(o.frame_) { o.frame_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame to the scheduler; the Routine is empty afterwards.
  FrameHandle Release() {
    auto f = frame_;
    frame_ = nullptr;
    return f;
  }

  /// Awaiting a routine inside another runs it under the same owner until it ends.
  struct ChildAwaiter {
    FrameHandle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  explicit Routine(FrameHandle f) : frame_(f) {}
  FrameHandle frame_ = nullptr;  // owned until started
};

/// Whether a started routine still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->cancelled;
  }
  std::shared_ptr<detail::RoutineState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

/// Resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes after `seconds` of game time (frozen at time scale 0, faster at 2); at least one frame.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes after `seconds` of real time, whatever the time scale; at least one frame.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first routine step, from the next frame on, in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

/// Goes straight on when `condition` holds already; otherwise resumes in the first routine step,
/// from the next frame on, in which it holds. The wait for another object ("until the store
/// exists"): `co_await WaitUntilHolds{[] { return Store::Instance != nullptr; }};`
struct WaitUntilHolds {
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

/// Waits like WaitUntilHolds until the static `instance` pointer of a class is set, and gives the
/// instance: `Store& store = co_await WaitForInstance(Store::Instance);`
template <class T>
struct WaitForInstance {
  T* const& instance;  // a class's static instance pointer
  explicit WaitForInstance(T* const& slot) : instance(slot) {}
  bool await_ready() const noexcept { return instance != nullptr; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitUntilHolds{[&slot = instance] { return slot != nullptr; }}.await_suspend(h);
  }
  T& await_resume() const noexcept { return *instance; }
};

}  // namespace engine
