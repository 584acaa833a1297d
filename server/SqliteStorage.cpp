/*
 * Keeps documents and scores in two tables of one SQLite file, through a single connection. Each
 * public operation takes the mutex, prepares a Statement, binds its values in order and steps it;
 * the Statement is finalised before the lock is released. The mutex also keeps a statement's
 * change count and error text from being mixed up with another thread's, since SQLite holds both
 * per connection. The Locked methods and Execute take no lock themselves, so that Apply can
 * combine them in one transaction.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

namespace services {

// A prepared statement with its values bound in order; finalised when it goes.
class SqliteStorage::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // When preparing fails SQLite leaves stmt_ null, so nothing leaks although the destructor does
    // not run after this throw.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail("prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(std::string_view text) {
    // SQLite numbers parameters from 1, hence the increment before use: the first Bind fills ?1,
    // the next ?2. SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this
    // call.
    if (sqlite3_bind_text(stmt_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail("bind");
    return *this;
  }
  Statement& Bind(std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, ++bound_, value) != SQLITE_OK) Fail("bind");
    return *this;
  }
  Statement& Bind(double value) {
    if (sqlite3_bind_double(stmt_, ++bound_, value) != SQLITE_OK) Fail("bind");
    return *this;
  }
  // True while a row is there.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Whatever is neither a row nor the end is an error, including a lock still held after the
    // busy timeout.
    if (rc != SQLITE_DONE) Fail("step");
    return false;
  }
  std::string Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count is asked for after the text, the order SQLite requires, and keeps zero bytes
    // inside the text. SQL NULL becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  // Counts the rows of the connection's last finished INSERT, UPDATE or DELETE, so read it before
  // another one runs.
  std::size_t Changes() const { return static_cast<std::size_t>(sqlite3_changes(db_)); }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw StorageError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int bound_ = 0;
};

SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails; it carries the error text and
    // must still be closed. Closing a null handle does nothing.
    std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open " + path + ": " + error);
  }
  try {
    // Waits up to 5000 ms for a lock held by another connection before a statement fails.
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, key TEXT NOT NULL, "
            "document TEXT NOT NULL, PRIMARY KEY (collection, key)) WITHOUT ROWID");
    Execute("CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score REAL NOT NULL, "
            "seq INTEGER NOT NULL, PRIMARY KEY (board, player))");
    // Matches the order TopScores asks for, so the best rows are read straight from the index
    // without sorting.
    Execute("CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC, seq)");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is closed here.
    sqlite3_close(db_);
    throw;
  }
}

SqliteStorage::~SqliteStorage() { sqlite3_close(db_); }

void SqliteStorage::Execute(const char* sql) {
  Statement statement(db_, sql);
  while (statement.Step()) {
  }
}

std::optional<std::string> SqliteStorage::Get(std::string_view collection, std::string_view key) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT document FROM documents WHERE collection = ?1 AND key = ?2");
  s.Bind(collection).Bind(key);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

void SqliteStorage::Put(std::string_view collection, std::string_view key, std::string_view document) {
  std::lock_guard lock(mutex_);
  // The mutex is not recursive: Apply, which already holds it, must call PutLocked and not Put.
  PutLocked(collection, key, document);
}

void SqliteStorage::PutLocked(std::string_view collection, std::string_view key, std::string_view document) {
  Statement s(db_, "INSERT INTO documents (collection, key, document) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (collection, key) DO UPDATE SET document = excluded.document");
  s.Bind(collection).Bind(key).Bind(document).Step();
}

bool SqliteStorage::Insert(std::string_view collection, std::string_view key, std::string_view document) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT INTO documents (collection, key, document) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING");
  s.Bind(collection).Bind(key).Bind(document).Step();
  // On a taken key DO NOTHING changes no row, so the count is 0 and the old document stays. Check
  // and write are one statement, which lets callers use this to settle a race.
  return s.Changes() == 1;
}

bool SqliteStorage::Remove(std::string_view collection, std::string_view key) {
  std::lock_guard lock(mutex_);
  return RemoveLocked(collection, key) == 1;
}

std::size_t SqliteStorage::RemoveLocked(std::string_view collection, std::string_view key) {
  Statement s(db_, "DELETE FROM documents WHERE collection = ?1 AND key = ?2");
  s.Bind(collection).Bind(key).Step();
  return s.Changes();
}

std::size_t SqliteStorage::RemovePrefix(std::string_view collection, std::string_view prefix) {
  std::lock_guard lock(mutex_);
  return RemovePrefixLocked(collection, prefix);
}

std::size_t SqliteStorage::RemovePrefixLocked(std::string_view collection, std::string_view prefix) {
  // The range on key lets the primary key skip what sorts before the prefix, and substr then
  // compares exactly, with no wildcards to escape as in LIKE. With prefix "a/", the key "a/1"
  // matches, "a" falls outside the range and "ab" fails the comparison.
  Statement s(db_, "DELETE FROM documents WHERE collection = ?1 AND key >= ?2 AND substr(key, 1, length(?2)) = ?2");
  s.Bind(collection).Bind(prefix).Step();
  return s.Changes();
}

void SqliteStorage::Apply(const StorageBatch& batch) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at once, so waiting for another writer happens before any
  // change. It stands outside the try because a failed BEGIN leaves nothing to roll back.
  Execute("BEGIN IMMEDIATE");
  try {
    for (const auto& k : batch.removals) RemoveLocked(k.collection, k.key);
    for (const auto& k : batch.prefixRemovals) RemovePrefixLocked(k.collection, k.key);
    // Puts come last, so a batch can clear a prefix and store new keys under it.
    for (const auto& d : batch.puts) PutLocked(d.collection, d.key, d.document);
    Execute("COMMIT");
  } catch (...) {
    // The result is ignored so that the caller sees the error that broke the batch.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::vector<std::pair<std::string, std::string>> SqliteStorage::List(std::string_view collection,
                                                                     std::string_view prefix, std::size_t limit) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT key, document FROM documents WHERE collection = ?1 AND key >= ?2 "
                   "AND substr(key, 1, length(?2)) = ?2 ORDER BY key LIMIT ?3");
  s.Bind(collection).Bind(prefix).Bind(static_cast<std::int64_t>(limit));
  std::vector<std::pair<std::string, std::string>> rows;
  while (s.Step()) rows.emplace_back(s.Text(0), s.Text(1));
  return rows;
}

double SqliteStorage::SubmitScore(std::string_view board, std::string_view playerId, double score,
                                        bool keepBest) {
  std::lock_guard lock(mutex_);
  // Each stored score takes a seq above all others, so among equal scores the earlier one ranks
  // first. With keepBest, 90 against a stored 120 fails the WHERE and the row keeps both score and
  // seq; so does another 120. Without keepBest the row is replaced, and an equal score moves
  // behind its ties.
  Statement s(db_, "INSERT INTO scores (board, player, score, seq) "
                   "VALUES (?1, ?2, ?3, (SELECT coalesce(max(seq), 0) + 1 FROM scores)) "
                   "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, seq = excluded.seq "
                   "WHERE ?4 = 0 OR excluded.score > scores.score");
  s.Bind(board).Bind(playerId).Bind(score).Bind(std::int64_t{keepBest ? 1 : 0}).Step();
  // Read back because the row may have kept its older score: in that case 120 is returned, not 90.
  Statement read(db_, "SELECT score FROM scores WHERE board = ?1 AND player = ?2");
  read.Bind(board).Bind(playerId);
  if (!read.Step()) throw StorageError("the score just stored is missing");
  return read.Real(0);
}

std::optional<ScoreEntry> SqliteStorage::PlayerScore(std::string_view board, std::string_view playerId) {
  std::lock_guard lock(mutex_);
  // The rank is the number of entries ahead. With scores 300 (seq 1), 200 (seq 2) and 200 (seq 5),
  // the last has two ahead and gets rank 2.
  Statement s(db_, "SELECT me.score, (SELECT count(*) FROM scores o WHERE o.board = me.board AND "
                   "(o.score > me.score OR (o.score = me.score AND o.seq < me.seq))) "
                   "FROM scores me WHERE me.board = ?1 AND me.player = ?2");
  s.Bind(board).Bind(playerId);
  if (!s.Step()) return std::nullopt;
  return ScoreEntry{std::string(playerId), s.Real(0), s.Int(1)};
}

std::vector<ScoreEntry> SqliteStorage::TopScores(std::string_view board, std::size_t limit) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, seq LIMIT ?2");
  s.Bind(board).Bind(static_cast<std::int64_t>(limit));
  // An entry's rank is the vector's size before it is added: 0 for the first row, 1 for the
  // second.
  std::vector<ScoreEntry> entries;
  while (s.Step()) entries.push_back(ScoreEntry{s.Text(0), s.Real(1), static_cast<std::int64_t>(entries.size())});
  return entries;
}

}  // namespace services
