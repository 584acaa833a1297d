#pragma once
// An exclusive advisory lock on a file, for one process at a time.
#include <string>

namespace platform {

/// Holds an exclusive flock on a file (created when missing, never deleted) while it lives. The
/// kernel releases the lock when the process ends in any way, so a killed holder blocks nobody.
class FileLock {
 public:
  enum class State { Held, HeldElsewhere, Failed };

  /// Tries once, without waiting, to lock the file at `path`.
  explicit FileLock(std::string path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Whether the lock is held here, by another open of the file, or could not be tried.
  State state() const { return state_; }
  /// The system's reason when the state is Failed.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;  // the lock file
  int fd_ = -1;       // open while the lock is held
  State state_ = State::Failed;
  std::string error_;  // why it failed
};

}  // namespace platform
