#include "platform/SqlitePreferences.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/Log.h"

namespace platform {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("preferences statement failed: ") + sqlite3_errmsg(db));
  return Statement(raw, &sqlite3_finalize);
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the preferences database " + path + ": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    LoadAll();
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
  writer_ = std::thread([this] { WriterLoop(); });
}

SqlitePreferences::~SqlitePreferences() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  sqlite3_close(db_);
}

void SqlitePreferences::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(std::string("preferences database: ") + why);
  }
}

void SqlitePreferences::LoadAll() {
  Statement select = Prepare(db_, "SELECT key, value FROM prefs");
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)));
    if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
      values_[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
      values_[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
    }
  }
}

bool SqlitePreferences::HasKey(std::string_view key) const { return values_.count(std::string(key)) != 0; }

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return defaultValue;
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
  values_[std::string(key)] = value;
  {
    std::lock_guard lock(mutex_);
    pending_[std::string(key)] = std::move(value);
    ++queued_;
  }
  wake_.notify_one();
}

void SqlitePreferences::Flush() {
  std::unique_lock lock(mutex_);
  std::uint64_t target = queued_;
  committed_.wait(lock, [&] { return done_ >= target; });
}

void SqlitePreferences::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
    if (pending_.empty() && stop_) return;
    std::map<std::string, Value> batch;
    batch.swap(pending_);
    std::uint64_t upTo = queued_;
    lock.unlock();
    bool ok = Commit(batch);
    lock.lock();
    if (!ok && !stop_) {
      // Keep what failed unless a newer value of the same key came meanwhile; try again soon.
      for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
      wake_.wait_for(lock, std::chrono::milliseconds(50), [&] { return stop_; });
    }
    done_ = upTo;
    committed_.notify_all();
  }
}

bool SqlitePreferences::Commit(const std::map<std::string, Value>& batch) {
  try {
    Exec("BEGIN IMMEDIATE");
    Statement upsert = Prepare(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    for (const auto& [key, value] : batch) {
      sqlite3_reset(upsert.get());
      sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(upsert.get(), 2, *i);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert.get(), 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(upsert.get()) != SQLITE_DONE)
        throw std::runtime_error(std::string("preferences write: ") + sqlite3_errmsg(db_));
    }
    Exec("COMMIT");
    return true;
  } catch (const std::exception& e) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    engine::Debug::LogError("Preferences not written, trying again: {}", e.what());
    return false;
  }
}

}  // namespace platform
