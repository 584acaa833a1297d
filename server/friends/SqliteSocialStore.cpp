/*
 * Keeps links, presences and push subscriptions in three SQLite tables over a single connection.
 * Writes go through Execute and single-column reads through Column; GetPresence needs three
 * columns and steps its own statement. Each of these three takes the mutex, which is not
 * recursive, so none may call another while holding it. Values are bound as text parameters and
 * never pasted into the SQL. SQLite failures in opening, preparing or stepping surface as
 * std::runtime_error.
 */
#include "server/friends/SqliteSocialStore.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace services {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The words are stored in the kind column and compared there, so a changed word would no longer
// match existing rows.
const char* KindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::Request: return "request";
    case LinkKind::Friend: return "friend";
    case LinkKind::Block: return "block";
  }
  return "request";
}

// Compiles the SQL and binds the values in order, the first to ?1. The caller must hold the mutex,
// as the error text belongs to the connection and another thread's call could replace it.
Statement Prepare(sqlite3* db, const char* sql, std::initializer_list<std::string> values) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("social store statement failed: ") + sqlite3_errmsg(db));
  Statement statement(raw, &sqlite3_finalize);
  int index = 1;
  // SQLITE_TRANSIENT makes SQLite copy the text. GetPresence steps the statement after its
  // temporary value list is gone, so bound pointers into that list would dangle.
  for (const std::string& value : values)
    sqlite3_bind_text(raw, index++, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return statement;
}

// Runs the statement to its end, discarding any rows. Anything but SQLITE_DONE counts as failure,
// including a lock that outlasts the busy timeout.
void Finish(sqlite3* db, sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) throw std::runtime_error(std::string("social store write failed: ") + sqlite3_errmsg(db));
}

}  // namespace

SqliteSocialStore::SqliteSocialStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle that holds the error text. The text is copied first,
    // then the handle is closed; closing a null one does nothing.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the social store " + path + ": " + why);
  }
  // Waits up to 5000 ms, or 5 seconds, for another connection's lock before a statement fails as
  // busy.
  sqlite3_busy_timeout(db_, 5000);
  // IF NOT EXISTS lets this run on each start without touching existing tables. The primary key
  // begins with from_id and serves lookups by sender; the extra index serves LinksTo, which
  // searches by to_id.
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS social_links(from_id TEXT NOT NULL, to_id TEXT NOT NULL, kind TEXT NOT NULL,"
      " PRIMARY KEY(from_id, to_id, kind));"
      "CREATE INDEX IF NOT EXISTS social_links_to ON social_links(to_id, kind);"
      "CREATE TABLE IF NOT EXISTS social_presence(player_id TEXT PRIMARY KEY, availability INTEGER NOT NULL,"
      " last_seen INTEGER NOT NULL, activity TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS push_subscriptions(topic TEXT NOT NULL, player_id TEXT NOT NULL,"
      " PRIMARY KEY(topic, player_id));";
  char* error = nullptr;
  if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is SQLite's own allocation, so it is copied before being freed. The connection
    // is closed here because a constructor that throws never reaches its destructor.
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot make the social tables in " + path + ": " + why);
  }
}

SqliteSocialStore::~SqliteSocialStore() { sqlite3_close(db_); }

void SqliteSocialStore::Execute(const char* sql, std::initializer_list<std::string> values) {
  std::lock_guard lock(mutex_);
  // Declared after the lock and so destroyed before it: the statement is finalized while the mutex
  // is still held.
  Statement statement = Prepare(db_, sql, values);
  Finish(db_, statement.get());
}

// Collects the first column of each row as text, in the order the query gives; no rows make an
// empty vector.
std::vector<std::string> SqliteSocialStore::Column(const char* sql, std::initializer_list<std::string> values) {
  std::lock_guard lock(mutex_);
  Statement statement = Prepare(db_, sql, values);
  std::vector<std::string> rows;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A NULL column becomes an empty string.
    rows.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
  }
  // The loop also ends on an error, so this check keeps a partial list from passing as a complete
  // one.
  if (rc != SQLITE_DONE) throw std::runtime_error(std::string("social store read failed: ") + sqlite3_errmsg(db_));
  return rows;
}

bool SqliteSocialStore::HasLink(const std::string& from, const std::string& to, LinkKind kind) {
  // Only whether a row came back matters; the selected 1 is a placeholder.
  return !Column("SELECT 1 FROM social_links WHERE from_id = ?1 AND to_id = ?2 AND kind = ?3",
                 {from, to, KindName(kind)})
              .empty();
}

void SqliteSocialStore::AddLink(const std::string& from, const std::string& to, LinkKind kind) {
  // Adding a link that exists is ignored and keeps its old row, so it also keeps its place in the
  // rowid order of the lists.
  Execute("INSERT OR IGNORE INTO social_links(from_id, to_id, kind) VALUES(?1, ?2, ?3)", {from, to, KindName(kind)});
}

void SqliteSocialStore::RemoveLink(const std::string& from, const std::string& to, LinkKind kind) {
  // Deleting a link that is not there succeeds and changes nothing.
  Execute("DELETE FROM social_links WHERE from_id = ?1 AND to_id = ?2 AND kind = ?3", {from, to, KindName(kind)});
}

std::vector<std::string> SqliteSocialStore::LinksFrom(const std::string& from, LinkKind kind) {
  // New rows normally get a rowid above the largest in the table, so this lists the oldest link
  // first.
  return Column("SELECT to_id FROM social_links WHERE from_id = ?1 AND kind = ?2 ORDER BY rowid",
                {from, KindName(kind)});
}

std::vector<std::string> SqliteSocialStore::LinksTo(const std::string& to, LinkKind kind) {
  return Column("SELECT from_id FROM social_links WHERE to_id = ?1 AND kind = ?2 ORDER BY rowid",
                {to, KindName(kind)});
}

std::optional<Presence> SqliteSocialStore::GetPresence(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  Statement statement = Prepare(
      db_, "SELECT availability, last_seen, activity FROM social_presence WHERE player_id = ?1", {playerId});
  // player_id is the primary key, so there is at most one row and one step is enough. SQLITE_DONE
  // at once means that the player has no record.
  int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) throw std::runtime_error(std::string("social store read failed: ") + sqlite3_errmsg(db_));
  Presence presence;
  int availability = sqlite3_column_int(statement.get(), 0);
  presence.availability = availability >= 0 && availability <= 5 ? static_cast<Availability>(availability)
                                                                  : Availability::Unknown;
  presence.lastSeen = sqlite3_column_int64(statement.get(), 1);
  const auto* activity = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 2));
  // A NULL column is read as the JSON text null, and unparsable text is turned into null below, so
  // a damaged activity does not cost the rest of the presence.
  presence.activity = nlohmann::json::parse(activity ? activity : "null", nullptr, false);
  if (presence.activity.is_discarded()) presence.activity = nullptr;
  return presence;
}

void SqliteSocialStore::SetPresence(const std::string& playerId, const Presence& presence) {
  // Inserts the row or, if the player has one, overwrites it. The numbers are bound as text, and
  // the INTEGER columns convert them: Online arrives as "1" and is stored as 1. A missing activity
  // is dumped as the word null, which satisfies NOT NULL.
  Execute(
      "INSERT INTO social_presence(player_id, availability, last_seen, activity) VALUES(?1, ?2, ?3, ?4)"
      " ON CONFLICT(player_id) DO UPDATE SET availability = ?2, last_seen = ?3, activity = ?4",
      {playerId, std::to_string(static_cast<int>(presence.availability)), std::to_string(presence.lastSeen),
       presence.activity.dump()});
}

void SqliteSocialStore::Subscribe(const std::string& topic, const std::string& playerId) {
  Execute("INSERT OR IGNORE INTO push_subscriptions(topic, player_id) VALUES(?1, ?2)", {topic, playerId});
}

void SqliteSocialStore::Unsubscribe(const std::string& topic, const std::string& playerId) {
  Execute("DELETE FROM push_subscriptions WHERE topic = ?1 AND player_id = ?2", {topic, playerId});
}

std::vector<std::string> SqliteSocialStore::Subscribers(const std::string& topic) {
  return Column("SELECT player_id FROM push_subscriptions WHERE topic = ?1 ORDER BY rowid", {topic});
}

}  // namespace services
