#pragma once
// The services' storage on a PostgreSQL server, for a deployment that outgrows one machine.
#include <memory>
#include <mutex>
#include <string>

#include "server/Storage.h"

namespace services {

/// Storage in PostgreSQL tables through libpqxx; every value is a bound query parameter.
class PostgresStorage final : public Storage {
 public:
  /// Connects with the libpq connection string `connection` and creates the tables; throws StorageError.
  explicit PostgresStorage(const std::string& connection);
  ~PostgresStorage() override;
  PostgresStorage(const PostgresStorage&) = delete;
  PostgresStorage& operator=(const PostgresStorage&) = delete;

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
  template <typename Work>
  auto Run(Work&& work);

  struct Connection;
  std::string options_;                     // the connection string, to connect again (never logged)
  std::unique_ptr<Connection> connection_;  // the one connection; none after it was lost
  std::mutex mutex_;                              // one transaction at a time
};

}  // namespace services
