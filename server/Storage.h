#pragma once
// Where the services keep what must outlive a restart: documents by collection and key, and the
// leaderboards' scores. Implementations: SqliteStorage (the default) and PostgresStorage.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

/// The storage could not do what was asked (connection lost, disk full, ...).
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One entry of a leaderboard.
struct ScoreEntry {
  std::string playerId;  // whose score
  double score = 0;        // the stored score
  std::int64_t rank = 0;   // 0 for the best; equal scores rank by who reached them first
};

/// Document changes that take effect together: all of them or, on a failure, none.
struct StorageBatch {
  struct Key {
    std::string collection, key;
  };
  struct Document {
    std::string collection, key, document;
  };
  std::vector<Key> removals;        // keys removed first
  std::vector<Key> prefixRemovals;  // then every key of a collection that starts with the given prefix
  std::vector<Document> puts;       // then these stored, replacing what was there
};

/// Documents and scores. Every operation is atomic on its own; all are safe from many threads.
/// Collections, keys and documents are opaque text to the storage: they are always bound as
/// values, never spliced into a query.
class Storage {
 public:
  virtual ~Storage() = default;

  /// The document at (collection, key), if any.
  virtual std::optional<std::string> Get(std::string_view collection, std::string_view key) = 0;
  /// Stores `document` at (collection, key), replacing what was there.
  virtual void Put(std::string_view collection, std::string_view key, std::string_view document) = 0;
  /// Stores `document` only if (collection, key) is free; false when it was taken.
  virtual bool Insert(std::string_view collection, std::string_view key, std::string_view document) = 0;
  /// Removes (collection, key); false when there was nothing.
  virtual bool Remove(std::string_view collection, std::string_view key) = 0;
  /// Removes every key of `collection` that starts with `prefix`; the number removed.
  virtual std::size_t RemovePrefix(std::string_view collection, std::string_view prefix) = 0;
  /// Applies `batch` in one transaction; throws StorageError and changes nothing on a failure.
  virtual void Apply(const StorageBatch& batch) = 0;
  /// The (key, document) pairs of `collection` whose keys start with `prefix`, by key, at most `limit`.
  virtual std::vector<std::pair<std::string, std::string>> List(std::string_view collection,
                                                                std::string_view prefix, std::size_t limit) = 0;

  /// Records `score` for the player on `board`: kept when `keepBest` and it is not higher than the
  /// stored one, else stored. Returns the score now stored.
  virtual double SubmitScore(std::string_view board, std::string_view playerId, double score,
                                   bool keepBest) = 0;
  /// The player's entry on `board` with its rank, if the player has one.
  virtual std::optional<ScoreEntry> PlayerScore(std::string_view board, std::string_view playerId) = 0;
  /// The best `limit` entries of `board`, best first, ranks from 0.
  virtual std::vector<ScoreEntry> TopScores(std::string_view board, std::size_t limit) = 0;
};

}  // namespace services
