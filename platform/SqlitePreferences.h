#pragma once
// The preferences store on an SQLite database in WAL mode, written by a background thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/FileLock.h"
#include "platform/Preferences.h"

struct sqlite3;

namespace platform {

/// How long the store waits for the disk.
struct SqliteWaits {
  std::chrono::milliseconds busy{5000};   // for another connection's lock, in each commit
  std::chrono::milliseconds quit{10000};  // for the last writes when the store closes
};

/// Preferences kept in one SQLite file. Opening reads every value into memory; each write
/// updates memory and queues the value for a writer thread, which commits what is queued in one
/// transaction and retries a failed commit with a growing pause. A process killed at any moment
/// leaves the last committed values readable. One process at a time holds the database (a lock
/// on the file `path` + ".lock").
class SqlitePreferences final : public Preferences {
 public:
  /// The player is told this on the first screen when a damaged database was set aside.
  static constexpr const char* kDamagedNotice =
      "The saved game was damaged. It was kept aside and a new game was started.";

  /// Opens (or creates) the database at `path`. A damaged database is moved aside (with its
  /// -wal and -shm files) to `path` + ".damaged-N", reported in the log and the start-up
  /// notices, and a new one is made. Throws PreferencesOpenError, touching no file, when another
  /// process holds the database or it cannot be opened for writing.
  explicit SqlitePreferences(const std::string& path, SqliteWaits waits = {});
  /// Waits (at most `waits.quit`) for what is still queued, logs an error naming the keys that
  /// could not be written, then closes the database.
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Flush() override;

  /// Where the damaged database found on opening was moved; empty when it was sound.
  const std::string& movedAside() const { return movedAside_; }

 private:
  using Value = std::variant<std::int64_t, std::string>;
  using Clock = std::chrono::steady_clock;
  void Open();
  void Close();
  void MoveAside(const std::string& why);
  void Queue(std::string_view key, Value value);
  void LoadAll();
  void WriterLoop();
  bool Commit(const std::map<std::string, Value>& batch, std::string& error);
  void Exec(const char* sql);

  std::string path_;                                       // the database file
  SqliteWaits waits_;                                      // how long to wait for the disk
  FileLock lock_;                                          // this process's hold on the database
  std::string movedAside_;                                 // where a damaged database went
  sqlite3* db_ = nullptr;                                  // open connection (writer thread's after start)
  std::unordered_map<std::string, Value> values_;          // every value, as the game sees it
  std::mutex mutex_;                                       // guards the queue and the counters
  std::condition_variable wake_;                           // writer: work queued, retry or stop asked
  std::condition_variable committed_;                      // Flush: a commit succeeded or failed
  std::map<std::string, Value> pending_;                   // latest value per key not yet committed
  std::uint64_t queued_ = 0;                               // writes queued so far
  std::uint64_t done_ = 0;                                 // writes committed so far
  std::uint64_t failedCommits_ = 0;                        // commits that failed so far
  bool retryNow_ = false;                                  // cut the pause before the next retry
  bool stop_ = false;                                      // the destructor asked the writer to end
  Clock::time_point quitBy_;                               // the writer gives up after this once stopping
  std::thread writer_;                                     // commits the queue
};

}  // namespace platform
