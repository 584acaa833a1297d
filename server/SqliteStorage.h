#pragma once
// The services' storage in one SQLite file (WAL journal).
#include <mutex>
#include <string>

#include "server/Storage.h"

struct sqlite3;

namespace services {

/// Storage in one SQLite database file; one connection, one statement at a time.
class SqliteStorage final : public Storage {
 public:
  /// Opens or creates the database at `path` and its tables; throws StorageError.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  std::optional<std::string> Get(std::string_view collection, std::string_view key) override;
  void Put(std::string_view collection, std::string_view key, std::string_view document) override;
  bool Insert(std::string_view collection, std::string_view key, std::string_view document) override;
  bool Remove(std::string_view collection, std::string_view key) override;
  std::size_t RemovePrefix(std::string_view collection, std::string_view prefix) override;
  void Apply(const StorageBatch& batch) override;
  std::vector<std::pair<std::string, std::string>> List(std::string_view collection, std::string_view prefix,
                                                        std::size_t limit) override;
  double SubmitScore(std::string_view board, std::string_view playerId, double score,
                           bool keepBest) override;
  std::optional<ScoreEntry> PlayerScore(std::string_view board, std::string_view playerId) override;
  std::vector<ScoreEntry> TopScores(std::string_view board, std::size_t limit) override;

 private:
  class Statement;
  void Execute(const char* sql);
  // The single changes, for a caller that holds the mutex.
  void PutLocked(std::string_view collection, std::string_view key, std::string_view document);
  std::size_t RemoveLocked(std::string_view collection, std::string_view key);
  std::size_t RemovePrefixLocked(std::string_view collection, std::string_view prefix);

  sqlite3* db_ = nullptr;  // the open database
  std::mutex mutex_;       // one statement at a time
};

}  // namespace services
