#pragma once
// Blocking calls to the online services, run on a worker thread.
#include <type_traits>
#include <utility>

#include "engine/Task.h"

namespace multiplayer {

/// A task that runs `fn` on a worker thread and ends on the main thread with its result. A
/// component's routine waits for it with WaitUntil{IsDone}, so that the component may go first;
/// `fn` must then own what it uses.
template <class F>
engine::Task<std::invoke_result_t<F>> InBackground(F fn) {
  co_return co_await engine::RunInBackground(std::move(fn));
}

}  // namespace multiplayer
