/*
 * Covers the coroutine side of routines: owning and destroying frames, and noting what a suspended
 * one waits for. Each await_suspend writes its wait into the state shared through the promise, and
 * World reads that to decide when to resume. Awaiting a child starts it at once and parks the
 * parent until it is done.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace detail {

void RoutineState::Cancel() {
  cancelled = true;
  if (child) child->Cancel();
  // A running frame cannot be destroyed from inside itself; the flag makes World::ResumeRoutine
  // release it once control returns.
  if (!running) Release();
}

void RoutineState::Release() {
  done = true;
  if (frame) {
    auto f = frame;
    // Cleared before the destroy, so a destructor in the frame that leads back here finds nothing
    // to destroy twice.
    frame = nullptr;
    f.destroy();
  }
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to find its type. Returning normally then takes the coroutine to its final suspend,
    // so the error ends this routine only.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError("Routine ended by an exception: {}", e.what());
  } catch (...) {
    Debug::LogError("Routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (frame_) frame_.destroy();
    frame_ = o.frame_;
    o.frame_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

namespace {
detail::RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }

void BeginWait(std::coroutine_handle<Routine::promise_type> h, detail::RoutineState::Wait w, double until) {
  auto& s = StateOf(h);
  s.wait = w;
  s.until = until;
  // World compares this with the current frame, so a wait never ends in the frame it began.
  s.waitFrame = Time::frameCount();
}
}  // namespace

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& ps = StateOf(parent);
  Component* owner = ps.owner.get();
  if (!child || !owner) return false;
  // Runs the child up to its first wait before returning.
  RoutineHandle h = owner->world().StartRoutine(*owner, child);
  // From here the child's state holds the frame and destroys it in Release.
  child = nullptr;
  auto cs = h.state();
  if (!cs || cs->done) return false;  // the child ended without waiting: go straight on
  ps.child = cs;
  BeginWait(parent, detail::RoutineState::Wait::Child, 0.0);
  return true;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  BeginWait(h, detail::RoutineState::Wait::NextFrame, 0.0);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  // Counts scaled time: at a scale of 0.5, 2 seconds take about 4 real ones.
  BeginWait(h, detail::RoutineState::Wait::GameTime, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  BeginWait(h, detail::RoutineState::Wait::RealTime, Time::realtimeSinceStartup() + seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  BeginWait(h, detail::RoutineState::Wait::Until, 0.0);
  StateOf(h).predicate = std::move(condition);
}

void WaitUntilHolds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  BeginWait(h, detail::RoutineState::Wait::Until, 0.0);
  StateOf(h).predicate = std::move(condition);
}

}  // namespace engine
