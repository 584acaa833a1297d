#pragma once
// Analytics on the desktop: one JSON line per event in a file of the player's folder.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsLogger.h"

namespace platform {

/// Appends each event as one JSON line ({"time": UTC time, "name": ..., "parameters": {...}})
/// to a file and writes it to the debug log. The file is written by a background thread, so
/// logging never waits for the disk; a file that cannot be written is reported in the debug
/// log and the events go on reaching the debug log.
class FileAnalyticsLogger : public AnalyticsLogger {
 public:
  /// Appends to the file at `path` (created when missing).
  explicit FileAnalyticsLogger(std::string path);
  /// Writes what is still queued, then stops the background thread.
  ~FileAnalyticsLogger() override;
  FileAnalyticsLogger(const FileAnalyticsLogger&) = delete;
  FileAnalyticsLogger& operator=(const FileAnalyticsLogger&) = delete;

  void Log(const AnalyticsEvent& event) override;
  /// Waits until every event logged so far is in the file.
  void Flush();

 private:
  void Run();

  std::string path_;                  // the log file
  std::mutex mutex_;                  // guards the queue and the flags
  std::condition_variable wake_;      // lines queued, or the thread should stop
  std::condition_variable written_;   // the queue was written out
  std::vector<std::string> queue_;    // lines not written yet
  bool writing_ = false;              // the thread is writing a batch
  bool stop_ = false;                 // the thread ends after the queue is written
  std::thread worker_;                // writes the file; started last
};

}  // namespace platform
