/*
 * Keeps documents and leaderboard scores in two PostgreSQL tables over a single connection. Each
 * operation hands a lambda to Run, which takes the mutex, connects again if needed, opens a
 * transaction and commits once the lambda has returned. The constructor creates the tables, so
 * later calls can rely on them. Each stored score carries a sequence number, and ranking uses it
 * to put the earlier of two equal scores first.
 */
#include "server/PostgresStorage.h"

#include <pqxx/pqxx>

namespace services {

namespace {

std::string S(std::string_view text) { return std::string(text); }

constexpr const char* kPut =
    "INSERT INTO documents (collection, key, document) VALUES ($1, $2, $3) "
    "ON CONFLICT (collection, key) DO UPDATE SET document = excluded.document";
constexpr const char* kRemove = "DELETE FROM documents WHERE collection = $1 AND key = $2";
// The range test lets the primary key's index skip keys before the prefix, and left() then
// compares literally, so % and _ are not wildcards as in LIKE. An empty prefix matches every key
// of the collection.
constexpr const char* kRemovePrefix =
    "DELETE FROM documents WHERE collection = $1 AND key >= $2 AND left(key, length($2)) = $2";

}  // namespace

// Defined here so that code including the header does not need libpqxx.
struct PostgresStorage::Connection {
  explicit Connection(const std::string& options) : link(options) {}
  pqxx::connection link;
};

// The lambda must return a value, because the result is held across the commit; callers with
// nothing to report return 0. If it throws, the transaction is destroyed uncommitted and rolls
// back. The mutex is not recursive, so a lambda must not call another method that uses Run.
template <typename Work>
auto PostgresStorage::Run(Work&& work) {
  std::lock_guard lock(mutex_);
  try {
    // A connection lost earlier (the database restarted, say) is made again for this call.
    if (!connection_ || !connection_->link.is_open()) connection_ = std::make_unique<Connection>(options_);
    pqxx::work transaction(connection_->link);
    auto result = work(transaction);
    transaction.commit();
    return result;
  } catch (const pqxx::broken_connection& e) {
    // Dropping the connection makes the next call connect again; the failed work is not repeated
    // here. This handler stands before the one for pqxx::failure, which is the base class and
    // would catch the error first.
    connection_.reset();
    throw StorageError(std::string("PostgreSQL connection lost: ") + e.what());
  } catch (const pqxx::failure& e) {
    throw StorageError(std::string("PostgreSQL: ") + e.what());
  } catch (const pqxx::usage_error& e) {
    throw StorageError(std::string("PostgreSQL: ") + e.what());
  } catch (const pqxx::conversion_error& e) {
    throw StorageError(std::string("PostgreSQL: ") + e.what());
  }
}

PostgresStorage::PostgresStorage(const std::string& connection) : options_(connection) {
  try {
    connection_ = std::make_unique<Connection>(connection);
  } catch (const pqxx::failure& e) {
    throw StorageError(std::string("cannot connect to PostgreSQL: ") + e.what());
  }
  Run([](pqxx::work& w) {
    // The "C" collation compares bytes, so every key that starts with a prefix sorts at or after
    // it, as the prefix queries require.
    w.exec("CREATE TABLE IF NOT EXISTS documents (collection TEXT COLLATE \"C\" NOT NULL, key TEXT COLLATE \"C\" "
           "NOT NULL, document TEXT NOT NULL, PRIMARY KEY (collection, key))");
    w.exec("CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score DOUBLE PRECISION NOT NULL, "
           "seq BIGINT NOT NULL, PRIMARY KEY (board, player))");
    // The index follows the order TopScores asks for, so the best rows can be read without sorting
    // the board.
    w.exec("CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, seq)");
    w.exec("CREATE SEQUENCE IF NOT EXISTS scores_seq");
    return 0;
  });
}

PostgresStorage::~PostgresStorage() = default;

std::optional<std::string> PostgresStorage::Get(std::string_view collection, std::string_view key) {
  return Run([&](pqxx::work& w) -> std::optional<std::string> {
    pqxx::result r = w.exec_params("SELECT document FROM documents WHERE collection = $1 AND key = $2",
                                   S(collection), S(key));
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

void PostgresStorage::Put(std::string_view collection, std::string_view key, std::string_view document) {
  Run([&](pqxx::work& w) {
    w.exec_params(kPut, S(collection), S(key), S(document));
    return 0;
  });
}

bool PostgresStorage::Insert(std::string_view collection, std::string_view key, std::string_view document) {
  return Run([&](pqxx::work& w) {
    pqxx::result r = w.exec_params("INSERT INTO documents (collection, key, document) VALUES ($1, $2, $3) "
                                   "ON CONFLICT DO NOTHING",
                                   S(collection), S(key), S(document));
    // An existing key leaves its row untouched and counts 0 affected rows, which gives false.
    return r.affected_rows() == 1;
  });
}

bool PostgresStorage::Remove(std::string_view collection, std::string_view key) {
  return Run([&](pqxx::work& w) {
    return w.exec_params(kRemove, S(collection), S(key)).affected_rows() == 1;
  });
}

std::size_t PostgresStorage::RemovePrefix(std::string_view collection, std::string_view prefix) {
  return Run([&](pqxx::work& w) {
    return static_cast<std::size_t>(w.exec_params(kRemovePrefix, S(collection), S(prefix)).affected_rows());
  });
}

void PostgresStorage::Apply(const StorageBatch& batch) {
  Run([&](pqxx::work& w) {
    // Removals run before puts, so a batch can clear the prefix "a/" and store "a/1" in one
    // transaction, and the new document survives.
    for (const auto& k : batch.removals) w.exec_params(kRemove, k.collection, k.key);
    for (const auto& k : batch.prefixRemovals) w.exec_params(kRemovePrefix, k.collection, k.key);
    for (const auto& d : batch.puts) w.exec_params(kPut, d.collection, d.key, d.document);
    return 0;
  });
}

std::vector<std::pair<std::string, std::string>> PostgresStorage::List(std::string_view collection,
                                                                       std::string_view prefix, std::size_t limit) {
  return Run([&](pqxx::work& w) {
    pqxx::result r = w.exec_params("SELECT key, document FROM documents WHERE collection = $1 AND key >= $2 "
                                   "AND left(key, length($2)) = $2 ORDER BY key LIMIT $3",
                                   S(collection), S(prefix), static_cast<long long>(limit));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : r) rows.emplace_back(row[0].as<std::string>(), row[1].as<std::string>());
    return rows;
  });
}

double PostgresStorage::SubmitScore(std::string_view board, std::string_view playerId, double score,
                                          bool keepBest) {
  return Run([&](pqxx::work& w) {
    // With keepBest, a stored 50 is replaced by 60 but not by 40 or another 50, and a row that is
    // kept also keeps its seq and thus its place among equals. Without it, each submission
    // overwrites both.
    w.exec_params("INSERT INTO scores (board, player, score, seq) VALUES ($1, $2, $3, nextval('scores_seq')) "
                  "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq "
                  "WHERE $4 = 0 OR excluded.score > scores.score",
                  S(board), S(playerId), score, keepBest ? 1 : 0);
    // Read back because the update may have been skipped: the caller gets the score that stands,
    // not always the one submitted.
    pqxx::result r = w.exec_params("SELECT score FROM scores WHERE board = $1 AND player = $2", S(board), S(playerId));
    if (r.empty()) throw StorageError("the score just stored is missing");
    return r[0][0].as<double>();
  });
}

std::optional<ScoreEntry> PostgresStorage::PlayerScore(std::string_view board, std::string_view playerId) {
  return Run([&](pqxx::work& w) -> std::optional<ScoreEntry> {
    // The position is the number of rows ahead, counted from 0: with scores 90, 80 and 80, the
    // later 80 has two rows ahead and gets 2.
    pqxx::result r = w.exec_params(
        "SELECT me.score, (SELECT count(*) FROM scores o WHERE o.board = me.board AND "
        "(o.score > me.score OR (o.score = me.score AND o.seq < me.seq))) "
        "FROM scores me WHERE me.board = $1 AND me.player = $2",
        S(board), S(playerId));
    if (r.empty()) return std::nullopt;
    return ScoreEntry{S(playerId), r[0][0].as<double>(), r[0][1].as<std::int64_t>()};
  });
}

std::vector<ScoreEntry> PostgresStorage::TopScores(std::string_view board, std::size_t limit) {
  return Run([&](pqxx::work& w) {
    pqxx::result r = w.exec_params("SELECT player, score FROM scores WHERE board = $1 ORDER BY score DESC, seq LIMIT $2",
                                   S(board), static_cast<long long>(limit));
    std::vector<ScoreEntry> entries;
    // The list's size before each append is the row's position from 0, matching the count in
    // PlayerScore.
    for (const auto& row : r)
      entries.push_back(
          ScoreEntry{row[0].as<std::string>(), row[1].as<double>(), static_cast<std::int64_t>(entries.size())});
    return entries;
  });
}

}  // namespace services
