#pragma once
// The routes of the friends and push services, each acting for the signed-in player:
//  GET  /api/friends                              {"friends", "incomingRequests", "outgoingRequests", "blocks"}
//  POST /api/friends/add {"playerId"}             {"relationship": {"type", "member"}}
//  POST /api/friends/delete {"playerId"}          ends a friendship
//  POST /api/friends/requests/delete {"playerId"} withdraws or declines a request
//  POST /api/friends/blocks/add {"playerId"}      blocks a player
//  POST /api/friends/blocks/delete {"playerId"}   lifts a block
//  POST /api/friends/message {"playerId", "message"}  a message object to a friend
//  POST /api/presence {"availability", "activity"}    {"presence"}: the player's own presence
//  POST /api/push/subscribe {"topic"}, POST /api/push/unsubscribe {"topic"}
//  GET  /api/events                               the player's event stream (server-sent events)

namespace services {

class EventStreamResponse;
class FriendsService;
class PushService;
class Router;

/// Adds the social routes to the services.
class SocialRoutes {
 public:
  SocialRoutes(FriendsService& friends, PushService& push, EventStreamResponse& streams);
  /// Adds every route above to `router`.
  void Add(Router& router);

 private:
  FriendsService& friends_;         // relationships and presence
  PushService& push_;               // topics
  EventStreamResponse& streams_;    // the event streams
};

}  // namespace services
