#pragma once
// The in-memory cache of the profiles read in this run of the game.
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "social/User.h"

/// Long-lived; every profile read from the database stays here for the run: nothing is ever
/// replaced or evicted.
class CacheManeger : public engine::Component {
 public:
  /// The one kept copy; a later copy destroys its own object.
  static inline CacheManeger* Instance = nullptr;

  void Awake() override;

  /// The cached profile of the player `id`, or nothing.
  std::optional<User> getUser(const std::string& id) const;
  /// Keeps `user` under its player id unless that id is cached already; nothing is ignored.
  void setUser(const std::optional<User>& user);

  /// How many profiles are cached.
  std::size_t size() const { return users.size(); }

 private:
  std::map<std::string, User> users;  // player id → profile as first read
};
