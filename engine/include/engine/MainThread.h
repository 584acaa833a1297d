#pragma once
// Work posted to the main thread from worker threads, run in the frame loop.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A queue of callbacks that the world runs on the main thread once per frame. Posting is safe
/// from any thread; running is the world's.
class MainThreadQueue {
 public:
  ~MainThreadQueue();
  /// Adds a callback to run in the next frame's task step.
  void Post(std::function<void()> fn);
  /// Runs what was posted before this call; returns how many ran.
  std::size_t RunPending();
  /// Starts `job` on a worker thread that the queue keeps track of.
  void StartWorker(std::function<void()> job);
  /// Waits for every worker, running posted callbacks meanwhile, until no work is left.
  void Drain();
  /// Number of workers not yet finished.
  std::size_t RunningWorkers();

 private:
  void ReapFinished();
  struct Worker {
    std::thread thread;                        // the blocking job
    std::shared_ptr<std::atomic<bool>> done;   // set when the job returned
  };
  std::mutex mutex_;                           // guards posted_ and workers_
  std::vector<std::function<void()>> posted_;  // waiting for the main thread
  std::vector<Worker> workers_;                // started and not yet joined
};

}  // namespace engine
