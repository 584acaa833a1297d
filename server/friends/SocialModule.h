#pragma once
// The social part of the services: friends with presence, push messaging by topic, the
// clients' event streams and the notification relay with its own listener.
#include "server/ServiceModule.h"
#include "server/events/EventHub.h"
#include "server/events/EventStreamResponse.h"
#include "server/friends/FriendsService.h"
#include "server/friends/SocialRoutes.h"
#include "server/friends/SocialStore.h"
#include "server/notify/NotificationRelay.h"
#include "server/notify/NotificationRelayServer.h"
#include "server/push/PushService.h"

namespace services {

/// Owns the social services and starts the notification relay's listener. Throws
/// std::runtime_error from the constructor when the listener cannot start.
class SocialModule final : public ServiceModule {
 public:
  explicit SocialModule(ServiceContext& context);
  ~SocialModule() override;
  void AddRoutes(Router& router) override;
  /// Closes every event stream and stops the notification relay.
  void Stop() override;

 private:
  ServiceContext context_;           // a copy: it holds only references
  EventHub hub_;                     // the open event streams
  SocialStore store_;                // links, presence, topics
  FriendsService friends_;           // relationships and presence
  PushService push_;                 // topics and their devices
  NotificationRelay relay_;          // challenges to push messages
  EventStreamResponse streams_;      // the event-stream answers
  SocialRoutes routes_;              // the routes
  NotificationRelayServer listener_;  // the relay's own HTTPS port
};

}  // namespace services
