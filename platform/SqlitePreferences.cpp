/*
 * Keeps every preference in memory and copies writes to an SQLite table through one writer thread.
 * The constructor takes the lock file, opens and reads the database, and starts the thread last;
 * from then until the join in the destructor, only that thread uses the connection. Setters change
 * values_ at once and leave the newest value per key in pending_, which WriterLoop swaps out and
 * Commit writes in one transaction. values_ has no lock, so getters and setters must not run at
 * the same time on different threads; mutex_ guards only what the writer shares.
 */
#include "platform/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/Log.h"
#include "platform/PreferencesOpenError.h"
#include "platform/StartupNotices.h"

namespace platform {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
using Reason = PreferencesOpenError::Reason;

constexpr std::chrono::milliseconds kFirstRetry{50};   // pause after the first failed commit
constexpr std::chrono::milliseconds kLongestRetry{2000};  // the pause grows up to this
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

/// An SQLite call failed with `code` (its primary result code).
struct SqliteError : std::runtime_error {
  // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT, which
  // IsDamage can then recognise.
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code(code & 0xff) {}
  int code;
};

/// True for the codes that mean the file's content is damaged, not that it is out of reach.
bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK)
    throw SqliteError(rc, std::string("preferences statement failed: ") + sqlite3_errmsg(db));
  // The deleter finalizes the statement on every way out, exceptions included; sqlite3_close
  // refuses to close a connection that still has statements.
  return Statement(raw, &sqlite3_finalize);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // Links are not followed and a failed lookup does not count as not_found, so a name is taken as
  // free only when it is known to be.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::string& path, SqliteWaits waits)
    : path_(path), waits_(waits), lock_(path + ".lock") {
  // Tested before the database is opened, so a second process leaves its files alone.
  if (lock_.state() == FileLock::State::HeldElsewhere)
    throw PreferencesOpenError(Reason::AlreadyRunning,
                               "the game is already running on this data folder (" + lock_.path() + " is held)");
  if (lock_.state() == FileLock::State::Failed)
    throw PreferencesOpenError(Reason::NotWritable, "cannot open the preferences database " + path_ +
                                                        " for writing: cannot lock " + lock_.path() + ": " +
                                                        lock_.error());
  auto notWritable = [&](const std::exception& e) {
    return PreferencesOpenError(Reason::NotWritable,
                                "cannot open the preferences database " + path_ + " for writing: " + e.what());
  };
  try {
    Open();
  } catch (const SqliteError& e) {
    // SQLite can hand out a connection even when opening fails, and the files should not be moved
    // while it is open.
    Close();
    // Only damage leads to a move; a busy, full or read-only disk leaves the player's data where
    // it is.
    if (!IsDamage(e.code)) throw notWritable(e);
    MoveAside(e.what());
    try {
      Open();
    } catch (const SqliteError& again) {
      Close();
      // There is one retry only: if the new database fails too, even as damaged, opening is given
      // up.
      throw notWritable(again);
    }
  }
  // Started after everything that can throw, because destroying a thread that is still joinable
  // ends the program.
  writer_ = std::thread([this] { WriterLoop(); });
}

SqlitePreferences::~SqlitePreferences() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Cuts a retry pause that is under way, so the remaining values are tried at once.
    retryNow_ = true;
    quitBy_ = Clock::now() + waits_.quit;
  }
  wake_.notify_all();
  // The writer uses db_ until it returns, so the join must come before Close.
  writer_.join();
  Close();
}

void SqlitePreferences::Open() {
  // A first attempt may have loaded some rows before it met the damage; they must not mix with the
  // new database.
  values_.clear();
  if (int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                               nullptr);
      rc != SQLITE_OK)
    throw SqliteError(rc, db_ ? sqlite3_errmsg(db_) : "out of memory");
  // Until every value is read, closing leaves the journal as it is: a damaged database is moved
  // aside with it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite opens a file that the system will not let it write read-only, without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) throw SqliteError(SQLITE_READONLY, "the file is read-only");
  sqlite3_busy_timeout(db_, static_cast<int>(waits_.busy.count()));
  Exec("PRAGMA journal_mode=WAL");
  // In WAL mode NORMAL does not sync at each commit: a killed process keeps its committed values,
  // while a power cut may undo the latest ones without damaging the file.
  Exec("PRAGMA synchronous=NORMAL");
  // The value column has no type, so integers and text come back as they were bound; LoadAll
  // depends on this.
  Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  Exec("BEGIN IMMEDIATE");  // the write lock can be taken
  Exec("COMMIT");
  LoadAll();
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqlitePreferences::Close() {
  // Does nothing on a null handle, so Close also fits an opening that got no connection.
  sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePreferences::MoveAside(const std::string& why) {
  std::string aside;
  // Takes the first number whose three names are all free, so earlier damaged copies are kept: a
  // lone ".damaged-1-wal" is enough to move on to 2.
  for (int n = 1;; ++n) {
    aside = path_ + ".damaged-" + std::to_string(n);
    if (!Exists(aside) && std::none_of(std::begin(kSideFiles), std::end(kSideFiles),
                                       [&](const char* side) { return Exists(aside + side); }))
      break;
  }
  // The side files first: a database file left in place is found damaged again next time.
  for (const std::string& suffix : {std::string(kSideFiles[0]), std::string(kSideFiles[1]), std::string()}) {
    if (!Exists(path_ + suffix)) continue;
    std::error_code ec;
    std::filesystem::rename(path_ + suffix, aside + suffix, ec);
    if (ec)
      throw PreferencesOpenError(Reason::NotWritable, "the preferences database " + path_ + " is damaged (" + why +
                                                          ") and cannot be moved aside to " + aside + suffix + ": " +
                                                          ec.message());
  }
  movedAside_ = aside;
  engine::Debug::LogError(
      "The preferences database {} is damaged ({}); it was moved aside to {} with its -wal and -shm files, and a "
      "new one is made",
      path_, why, aside);
  StartupNotices::Add(kDamagedNotice);
}

void SqlitePreferences::Exec(const char* sql) {
  char* error = nullptr;
  if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
    // The message belongs to SQLite's allocator, so it is copied, then freed before the throw.
    std::string why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw SqliteError(rc, why);
  }
}

void SqlitePreferences::LoadAll() {
  Statement select = Prepare(db_, "SELECT key, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    // The column is NOT NULL, so a null key is treated as damage and makes the constructor move
    // the file aside.
    if (!key) throw SqliteError(SQLITE_CORRUPT, "a stored key is missing");
    if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
      values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
      // The explicit length keeps text that contains zero bytes whole.
      values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
    }
  }
  // A read that stops early is an error, never the end of the values.
  if (rc != SQLITE_DONE) throw SqliteError(rc, std::string("reading the stored values: ") + sqlite3_errmsg(db_));
}

bool SqlitePreferences::HasKey(std::string_view key) const { return values_.count(std::string(key)) != 0; }

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return defaultValue;
  // Nothing is converted between numbers and text: a value of the other type gives the default.
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) return static_cast<int>(*i);
  return defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::string(defaultValue);
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

void SqlitePreferences::SetInt(std::string_view key, int value) { Queue(key, std::int64_t{value}); }

void SqlitePreferences::SetString(std::string_view key, std::string_view value) { Queue(key, std::string(value)); }

void SqlitePreferences::Queue(std::string_view key, Value value) {
  // Memory changes first and stays changed even if the commit fails, so the game reads its own
  // writes at once.
  values_[std::string(key)] = value;
  {
    std::lock_guard lock(mutex_);
    pending_[std::string(key)] = std::move(value);
    // Counts calls, not keys: three writes to one key add 3 here but leave one entry in pending_.
    ++queued_;
  }
  wake_.notify_one();
}

bool SqlitePreferences::Flush() {
  std::unique_lock lock(mutex_);
  // Only writes queued up to now are waited for; later ones do not prolong the call.
  const std::uint64_t target = queued_;
  if (done_ >= target) return true;
  const std::uint64_t failedBefore = failedCommits_;
  retryNow_ = true;
  wake_.notify_one();
  // One failed commit also ends the wait, so a broken disk cannot hold the caller through every
  // retry. On false the values stay with the writer, which goes on trying.
  committed_.wait(lock, [&] { return done_ >= target || failedCommits_ > failedBefore; });
  return done_ >= target;
}

void SqlitePreferences::WriterLoop() {
  std::unique_lock lock(mutex_);
  std::chrono::milliseconds pause = kFirstRetry;
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, and everything is written
    std::map<std::string, Value> batch;
    batch.swap(pending_);
    // Read under the same lock as the swap, so it covers exactly what was taken. If queued_ is 5
    // here and two writes come during the commit, done_ becomes 5 and a Flush waiting for 7 goes
    // on waiting.
    const std::uint64_t upTo = queued_;
    // Cleared before the lock is released, so a request made during the commit survives and cuts
    // the pause after it.
    retryNow_ = false;
    // A commit can wait long for the disk or another lock; setters must be able to queue
    // meanwhile.
    lock.unlock();
    std::string error;
    bool ok = Commit(batch, error);
    lock.lock();
    if (ok) {
      // A pause above the first step means the attempt before this one failed, so recovery is
      // logged once.
      if (failedCommits_ > 0 && pause > kFirstRetry) engine::Debug::Log("Preferences written again");
      done_ = upTo;
      pause = kFirstRetry;
      committed_.notify_all();
      continue;
    }
    // Keep what failed unless a newer value of the same key came meanwhile.
    for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
    // Only the first failure in a row is logged; later ones have a longer pause.
    if (pause == kFirstRetry) engine::Debug::LogError("Preferences not written, trying again: {}", error);
    ++failedCommits_;
    committed_.notify_all();
    // Looked at only after a failed commit, so a commit in progress is not cut off by the
    // deadline.
    if (stop_ && Clock::now() >= quitBy_) {
      std::string keys;
      for (const auto& entry : pending_) keys += (keys.empty() ? "" : ", ") + entry.first;
      engine::Debug::LogError("PREFERENCES LOST: {} value(s) could not be written before quitting ({}): {}",
                              pending_.size(), error, keys);
      pending_.clear();
      return;
    }
    // While stopping, the pause is cut to the time left: with 300 ms to go, a pause of 800 becomes
    // 300.
    auto wait = stop_ ? std::min(pause, std::chrono::duration_cast<std::chrono::milliseconds>(quitBy_ - Clock::now()))
                      : pause;
    // New writes alone do not end the pause; Flush and the destructor do, through retryNow_.
    wake_.wait_for(lock, wait, [&] { return retryNow_; });
    // Repeated failures wait 50, 100, 200, 400, 800, 1600 and then 2000 ms each time.
    pause = std::min(pause * 2, kLongestRetry);
  }
}

bool SqlitePreferences::Commit(const std::map<std::string, Value>& batch, std::string& error) {
  try {
    // Takes the write lock at the start, so another writer is met here and not halfway through the
    // batch.
    Exec("BEGIN IMMEDIATE");
    Statement upsert = Prepare(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    for (const auto& [key, value] : batch) {
      // A statement that has run must be reset before it can be bound again; both parameters are
      // then bound anew.
      sqlite3_reset(upsert.get());
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(upsert.get(), 2, *i);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert.get(), 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (int rc = sqlite3_step(upsert.get()); rc != SQLITE_DONE)
        throw SqliteError(rc, std::string("preferences write: ") + sqlite3_errmsg(db_));
    }
    Exec("COMMIT");
    return true;
  } catch (const std::exception& e) {
    // Without this a failed batch could leave its transaction open and the next BEGIN would fail.
    // The result is ignored because there may be no transaction to undo.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    error = e.what();
    return false;
  }
}

}  // namespace platform
