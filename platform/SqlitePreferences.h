#pragma once
// The preferences store on an SQLite database in WAL mode, written by a background thread.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>

#include "platform/Preferences.h"

struct sqlite3;

namespace platform {

/// Preferences kept in one SQLite file. Opening reads every value into memory; each write
/// updates memory and queues the value for a writer thread, which commits what is queued in one
/// transaction. A process killed at any moment leaves the last committed values readable.
class SqlitePreferences final : public Preferences {
 public:
  /// Opens (or creates) the database at `path`; throws std::runtime_error when it cannot.
  explicit SqlitePreferences(const std::string& path);
  /// Commits what is still queued (one try), then closes the database.
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Flush() override;

 private:
  using Value = std::variant<std::int64_t, std::string>;
  void Queue(std::string_view key, Value value);
  void LoadAll();
  void WriterLoop();
  bool Commit(const std::map<std::string, Value>& batch);
  void Exec(const char* sql);

  sqlite3* db_ = nullptr;                                  // open connection (writer thread's after start)
  std::unordered_map<std::string, Value> values_;          // every value, as the game sees it
  std::mutex mutex_;                                       // guards the queue and the counters
  std::condition_variable wake_;                           // writer: work queued or stop asked
  std::condition_variable committed_;                      // Flush: a batch was committed
  std::map<std::string, Value> pending_;                   // latest value per key not yet handed over
  std::uint64_t queued_ = 0;                               // writes queued so far
  std::uint64_t done_ = 0;                                 // writes committed (or tried) so far
  bool stop_ = false;                                      // the destructor asked the writer to end
  std::thread writer_;                                     // commits the queue
};

}  // namespace platform
