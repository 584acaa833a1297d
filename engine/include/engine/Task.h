#pragma once
// Asynchronous work as coroutine tasks: the blocking part runs on a worker thread, the rest of
// the task resumes on the main thread in the frame loop. Errors travel as exceptions.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/MainThread.h"

namespace engine {

namespace detail {
void LogDetachedTaskError(std::exception_ptr e);
std::shared_ptr<MainThreadQueue> CurrentMainThread();

template <class T>
struct TaskResult {
  std::optional<T> value;
  void Set(T v) { value = std::move(v); }
  T Take() { return std::move(*value); }
};
template <>
struct TaskResult<void> {
  void Take() {}
};
}  // namespace detail

/// An eagerly started coroutine. Await it from another task to get its result (or its
/// exception). A task that nobody keeps runs to its end on its own and logs an uncaught error.
template <class T = void>
class Task {
 public:
  struct promise_type;
  using FrameHandle = std::coroutine_handle<promise_type>;

  struct PromiseBase {
    detail::TaskResult<T> result;             // the value, once returned
    std::exception_ptr error;                 // the exception, if one escaped
    std::coroutine_handle<> continuation;     // the awaiting coroutine
    bool detached = false;                    // the Task object is gone: free the frame at the end
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(FrameHandle h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.detached) {
          if (p.error) detail::LogDetachedTaskError(p.error);
          h.destroy();
        }
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
  };
  struct ValuePromise : PromiseBase {
    template <class U>
    void return_value(U&& v) { this->result.Set(std::forward<U>(v)); }
  };
  struct VoidPromise : PromiseBase {
    void return_void() {}
  };
  struct promise_type : std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise> {
    Task get_return_object() { return Task(FrameHandle::from_promise(*this)); }
  };

  Task() = default;
  Task(Task&& o) noexcept : frame_(std::exchange(o.frame_, nullptr)) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Abandon();
      frame_ = std::exchange(o.frame_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Abandon(); }

  /// True once the task has returned or thrown.
  bool IsDone() const { return !frame_ || frame_.done(); }
  /// True when it ended with an exception.
  bool Failed() const { return frame_ && frame_.done() && frame_.promise().error; }
  /// The result of a finished task; rethrows its exception.
  T Get() {
    auto& p = frame_.promise();
    if (p.error) std::rethrow_exception(p.error);
    return p.result.Take();
  }

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { frame_.promise().continuation = awaiting; }
  /// Awaiting consumes the task: its result is moved out and its frame released here, so that
  /// nothing is left for the destructor (g++ 12 may destroy an awaited temporary twice).
  T await_resume() {
    FrameHandle f = std::exchange(frame_, nullptr);
    if (!f) throw std::logic_error("awaited an empty task");
    std::exception_ptr error = f.promise().error;
    if (error) {
      f.destroy();
      std::rethrow_exception(error);
    }
    if constexpr (std::is_void_v<T>) {
      f.destroy();
    } else {
      T value = f.promise().result.Take();
      f.destroy();
      return value;
    }
  }

 private:
  explicit Task(FrameHandle f) : frame_(f) {}
  void Abandon() {
    if (!frame_) return;
    if (frame_.done()) {
      frame_.destroy();
    } else {
      frame_.promise().continuation = nullptr;  // whoever awaited is gone with us
      frame_.promise().detached = true;
    }
    frame_ = nullptr;
  }
  FrameHandle frame_ = nullptr;  // the coroutine, owned while this object lives
};

/// Awaitable that runs `fn` on a worker thread and resumes the awaiting coroutine on the main
/// thread with its result (or rethrows its exception there).
///
/// Everything the awaiter owns is handed on in await_suspend and taken back in await_resume, so a
/// second destruction of the temporary (a g++ 12 fault with awaited temporaries) finds nothing.
template <class F>
auto RunInBackground(F fn) {
  using R = std::invoke_result_t<F>;
  struct Outcome {
    detail::TaskResult<R> result;  // set by the worker
    std::exception_ptr error;      // set by the worker
  };
  struct Awaiter {
    explicit Awaiter(F f) : fn(std::move(f)) {}
    F fn;                                      // the blocking part, until it is handed to the worker
    Outcome* outcome = nullptr;                // filled by the worker; freed in await_resume
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      outcome = new Outcome();
      std::shared_ptr<MainThreadQueue> queue = detail::CurrentMainThread();
      queue->StartWorker([job = std::move(fn), out = outcome, h, q = queue]() mutable {
        try {
          if constexpr (std::is_void_v<R>) job();
          else out->result.Set(job());
        } catch (...) {
          out->error = std::current_exception();
        }
        q->Post([h] { h.resume(); });
      });
    }
    R await_resume() {
      Outcome* out = std::exchange(outcome, nullptr);
      std::exception_ptr error = std::move(out->error);
      if (error) {
        delete out;
        std::rethrow_exception(error);
      }
      if constexpr (std::is_void_v<R>) {
        delete out;
      } else {
        R value = out->result.Take();
        delete out;
        return value;
      }
    }
  };
  return Awaiter(std::move(fn));
}

}  // namespace engine
