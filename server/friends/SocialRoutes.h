#pragma once
// The JSON requests of the friends and push services: what each one reads from its body and
// which service call it makes for the signed-in player.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace services {

class FriendsService;
class PushService;

/// One JSON request: POST `path` with a JSON object, answered with a JSON object.
struct SocialRoute {
  std::string path;                                                                    // e.g. "/friends/add"
  std::function<nlohmann::json(const std::string& self, const nlohmann::json& body)> handle;  // throws FriendsError
};

/// The social requests of the server, each acting for the signed-in player `self`.
class SocialRoutes {
 public:
  SocialRoutes(FriendsService& friends, PushService& push);
  /// Every request: the friends lists and changes, the player's presence, messages to friends,
  /// and the push topics of the player's device.
  std::vector<SocialRoute> Routes();

 private:
  FriendsService& friends_;  // relationships and presence
  PushService& push_;        // topics
};

}  // namespace services
