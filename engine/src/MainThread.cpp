/*
 * Lets worker threads hand functions back to the thread that calls RunPending. Post queues a
 * function, RunPending runs the queue and then joins the workers that have finished, and Drain
 * repeats this until no function and no worker is left. One mutex guards both lists, and it is
 * released before running functions or joining threads.
 */
#include "engine/MainThread.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/World.h"

namespace engine {

MainThreadQueue::~MainThreadQueue() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // The join happens outside the lock, since a worker still running may call Post and would wait
    // for the mutex forever.
    workers.swap(workers_);
  }
  for (auto& w : workers)
    if (w.thread.joinable()) w.thread.join();
}

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch lets these functions post more without deadlock; what they post waits
    // for the next call.
    batch.swap(posted_);
  }
  for (auto& fn : batch) fn();
  ReapFinished();
  return batch.size();
}

void MainThreadQueue::StartWorker(std::function<void()> job) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread t([job = std::move(job), done] {
    job();
    // Set as the job's last step, so ReapFinished joins only threads about to end and hardly
    // waits.
    done->store(true);
  });
  std::lock_guard lock(mutex_);
  workers_.push_back({std::move(t), done});
}

std::size_t MainThreadQueue::RunningWorkers() {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (auto& w : workers_)
    if (!w.done->load()) ++n;
  return n;
}

void MainThreadQueue::ReapFinished() {
  std::vector<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->done->load()) {
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& w : finished) w.thread.join();
}

void MainThreadQueue::Drain() {
  for (;;) {
    bool idle;
    {
      std::lock_guard lock(mutex_);
      idle = posted_.empty() && workers_.empty();
    }
    if (idle) return;
    // Sleeps only when nothing ran, so waiting for a busy worker doesn't spin.
    if (RunPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void detail::LogDetachedTaskError(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Debug::LogError("Task failed: {}", ex.what());
  } catch (...) {
    Debug::LogError("Task failed with an unknown error");
  }
}

std::shared_ptr<MainThreadQueue> detail::CurrentMainThread() {
  return World::Current()->mainThreadShared();
}

}  // namespace engine
