#pragma once
// The profile store on the realtime database, with the run's profile cache in front.
#include <memory>
#include <optional>
#include <string>

#include "social/IPlayerProfileService.h"

namespace platform {
class RealtimeDatabaseClient;
class ServicesAuth;
}  // namespace platform

/// Profiles live at users/<playerId>. Lookups ask CacheManeger::Instance first and cache what
/// they read; writes leave the cache alone. A player writes only their own record.
class SamplePlayerProfileService : public IPlayerProfileService {
 public:
  /// On the game's database (SocialServices::Database()).
  SamplePlayerProfileService();

  engine::Task<std::optional<User>> GetUserAsync(std::optional<std::string> playerId) override;
  void createUser(User user) override;

 private:
  std::shared_ptr<platform::RealtimeDatabaseClient> databaseReference;  // the database root
  std::shared_ptr<platform::ServicesAuth> player_;                      // who writes: the signed-in player
};
