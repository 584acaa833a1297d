/*
 * Queues each event as a JSON line under the mutex and lets one worker thread append the lines to
 * the file in batches. Log wakes the worker, and the worker signals written_ after each batch,
 * which is what Flush waits for. The destructor sets the stop flag and joins once the queue has
 * been taken and handled.
 */
#include "platform/FileAnalyticsLogger.h"

#include <spdlog/fmt/chrono.h>

#include <chrono>
#include <fstream>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {

// Universal time now, to the millisecond: "2025-03-01T08:15:30.250Z".
std::string UtcStamp() {
  using namespace std::chrono;
  const auto now = floor<milliseconds>(system_clock::now());
  const auto seconds = floor<std::chrono::seconds>(now);
  // The remainder is padded to three digits: 7 ms past the second gives ".007Z".
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", seconds, (now - seconds).count());
}

}  // namespace

FileAnalyticsLogger::FileAnalyticsLogger(std::string path) : path_(std::move(path)) {
  worker_ = std::thread([this] { Run(); });
}

FileAnalyticsLogger::~FileAnalyticsLogger() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void FileAnalyticsLogger::Log(const AnalyticsEvent& event) {
  engine::Debug::Log("{}", Describe(event));
  nlohmann::ordered_json line = {{"time", UtcStamp()}};
  line.update(ToJson(event));
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(line.dump());
  }
  wake_.notify_all();
}

void FileAnalyticsLogger::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, since the worker empties it before it writes the batch.
  written_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void FileAnalyticsLogger::Run() {
  std::ofstream file;
  bool reported = false;  // a failure to write is reported once
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping with nothing left
    std::vector<std::string> batch = std::exchange(queue_, {});
    writing_ = true;
    lock.unlock();
    if (!file.is_open()) file.open(path_, std::ios::app);
    for (const std::string& line : batch) file << line << '\n';
    file.flush();
    if (!file && !reported) {
      engine::Debug::LogWarning("Analytics events cannot be written to {}", path_);
      reported = true;
    }
    // A fresh stream carries no error state and is not open, so the next batch opens the path
    // again.
    if (!file) file = std::ofstream();  // try again with the next batch
    lock.lock();
    writing_ = false;
    written_.notify_all();
  }
}

}  // namespace platform
