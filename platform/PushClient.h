#pragma once
// Push messaging for this device: topics to subscribe and unsubscribe. The messages arrive on
// the player's event stream (ServicesEventHandlers::pushMessage).
#include <string>

#include "platform/ServicesConnection.h"

namespace platform {

/// Topic subscriptions of the signed-in player's device. Blocking; safe from several threads.
class PushClient {
 public:
  explicit PushClient(ServicesConnection& connection);

  /// Subscribes the device to `topic` (1 to 128 letters, digits and "-_.~"); a topic named
  /// after a player can only be that player's own.
  ServicesResult SubscribeTopic(const std::string& topic);
  /// Unsubscribes the device from `topic`.
  ServicesResult UnsubscribeTopic(const std::string& topic);

 private:
  ServicesConnection& connection_;  // carries the player's session
};

}  // namespace platform
