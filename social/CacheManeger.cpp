/*
 * Looks profiles up and stores them by player id; a lookup hands back a copy, not a reference into
 * the map.
 */
#include "social/CacheManeger.h"

#include "engine/SceneInstance.h"

void CacheManeger::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

std::optional<User> CacheManeger::getUser(const std::string& id) const {
  auto found = users.find(id);
  if (found == users.end()) return std::nullopt;
  return found->second;
}

void CacheManeger::setUser(const std::optional<User>& user) {
  if (!user) return;
  users.try_emplace(user->playerId, *user);
}
