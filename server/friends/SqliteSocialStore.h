#pragma once
// The social records in tables of an SQLite database file (WAL).
#include <mutex>
#include <string>

#include "server/friends/SocialStore.h"

struct sqlite3;

namespace services {

/// SocialStore on SQLite. One connection, serialised by a mutex.
class SqliteSocialStore final : public SocialStore {
 public:
  /// Opens (or makes) the tables in the database file at `path`; throws std::runtime_error.
  explicit SqliteSocialStore(const std::string& path);
  ~SqliteSocialStore() override;
  SqliteSocialStore(const SqliteSocialStore&) = delete;
  SqliteSocialStore& operator=(const SqliteSocialStore&) = delete;

  bool HasLink(const std::string& from, const std::string& to, LinkKind kind) override;
  void AddLink(const std::string& from, const std::string& to, LinkKind kind) override;
  void RemoveLink(const std::string& from, const std::string& to, LinkKind kind) override;
  std::vector<std::string> LinksFrom(const std::string& from, LinkKind kind) override;
  std::vector<std::string> LinksTo(const std::string& to, LinkKind kind) override;
  std::optional<Presence> GetPresence(const std::string& playerId) override;
  void SetPresence(const std::string& playerId, const Presence& presence) override;
  void Subscribe(const std::string& topic, const std::string& playerId) override;
  void Unsubscribe(const std::string& topic, const std::string& playerId) override;
  std::vector<std::string> Subscribers(const std::string& topic) override;

 private:
  void Execute(const char* sql, std::initializer_list<std::string> values);
  std::vector<std::string> Column(const char* sql, std::initializer_list<std::string> values);

  std::mutex mutex_;         // one statement at a time on the connection
  sqlite3* db_ = nullptr;    // the open database
};

}  // namespace services
