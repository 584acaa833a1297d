#pragma once
// The game's notification relay: a player's challenge request becomes the push message that
// invites the challenged friend.
#include <map>
#include <string>

#include "server/push/PushService.h"

namespace services {

/// Checks a challenge request and sends its push message. Throws ApiError when refused.
class NotificationRelay {
 public:
  /// The query keys of a challenge request, in the order the game sends them.
  static constexpr const char* kTopic = "topic";
  static constexpr const char* kRoomId = "roomid";
  static constexpr const char* kOpponentId = "opponentid";

  explicit NotificationRelay(PushService& push);

  /// Sends the challenge of `sender` (the signed-in player) described by the decoded query:
  /// the data entries "room_id" and "opponent_id" go to the topic. The opponent id must be the
  /// sender's own; every key must come exactly once and no other key may come.
  void Send(const std::string& sender, const std::multimap<std::string, std::string>& query);

 private:
  PushService& push_;  // delivers the message
};

}  // namespace services
