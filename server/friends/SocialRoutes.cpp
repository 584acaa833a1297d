/*
 * Maps the social HTTP routes onto the friends, push and event-stream services. The acting player
 * is taken from request.playerId, while the body names only the other player, the topic or the
 * content. Handlers check little themselves and leave the rules on friendships and topics to the
 * services. Calls with a result return it as JSON, the other POST routes answer {"done": true},
 * and the event stream fills its response directly.
 */
#include "server/friends/SocialRoutes.h"

#include "server/ApiError.h"
#include "server/Router.h"
#include "server/events/EventStreamResponse.h"
#include "server/friends/FriendsService.h"
#include "server/push/PushService.h"

namespace services {

namespace {

constexpr std::size_t kLongestId = 128;  // a player id is far shorter; longer is no id

/// The other player named by the request body.
const std::string& Other(const ApiRequest& request) {
  const std::string& id = request.String("playerId");
  // The limit counts bytes and is inclusive: 128 pass, 129 are refused.
  if (id.size() > kLongestId) throw ApiError::BadRequest("\"playerId\" is too long");
  return id;
}

nlohmann::json Done() { return {{"done", true}}; }

}  // namespace

SocialRoutes::SocialRoutes(FriendsService& friends, PushService& push, EventStreamResponse& streams)
    : friends_(friends), push_(push), streams_(streams) {}

// The handlers capture this, so the object and the three services it refers to must outlive the
// router's use of them.
void SocialRoutes::Add(Router& router) {
  router.Get("/api/friends", Access::Player,
             [this](const ApiRequest& request) { return friends_.Relationships(request.playerId); });
  router.Post("/api/friends/add", Access::Player, [this](const ApiRequest& request) {
    return nlohmann::json{{"relationship", friends_.AddFriend(request.playerId, Other(request))}};
  });
  router.Post("/api/friends/delete", Access::Player, [this](const ApiRequest& request) {
    friends_.DeleteFriend(request.playerId, Other(request));
    return Done();
  });
  router.Post("/api/friends/requests/delete", Access::Player, [this](const ApiRequest& request) {
    friends_.DeleteRequest(request.playerId, Other(request));
    return Done();
  });
  router.Post("/api/friends/blocks/add", Access::Player, [this](const ApiRequest& request) {
    friends_.AddBlock(request.playerId, Other(request));
    return Done();
  });
  router.Post("/api/friends/blocks/delete", Access::Player, [this](const ApiRequest& request) {
    friends_.DeleteBlock(request.playerId, Other(request));
    return Done();
  });
  // A body without "message" passes a JSON null on to SendMessage.
  router.Post("/api/friends/message", Access::Player, [this](const ApiRequest& request) {
    friends_.SendMessage(request.playerId, Other(request), request.body.value("message", nlohmann::json()));
    return Done();
  });
  // Naming oneself in "playerId" is allowed, and so is leaving it out. The contains test has to
  // come before the lookup, because reading a missing key from a const JSON object is undefined.
  router.Post("/api/presence", Access::Player, [this](const ApiRequest& request) {
    // A presence is the player's own: a request that names someone else is refused.
    if (request.body.is_object() && request.body.contains("playerId") && request.body["playerId"] != request.playerId)
      throw ApiError::Forbidden("a player sets only their own presence");
    // The state travels by name, not by number. An unknown name gives an empty optional, which
    // must be caught before it is dereferenced below.
    auto availability = AvailabilityFromName(request.String("availability"));
    if (!availability) throw ApiError::BadRequest("unknown availability");
    // A missing activity becomes null, which Presence uses for having none.
    nlohmann::json activity = request.body.value("activity", nlohmann::json());
    return nlohmann::json{{"presence", friends_.SetPresence(request.playerId, *availability, activity)}};
  });
  router.Post("/api/push/subscribe", Access::Player, [this](const ApiRequest& request) {
    push_.Subscribe(request.playerId, request.String("topic"));
    return Done();
  });
  router.Post("/api/push/unsubscribe", Access::Player, [this](const ApiRequest& request) {
    push_.Unsubscribe(request.playerId, request.String("topic"));
    return Done();
  });
  // A raw route, because Open works on the response itself and there is no JSON value to return.
  router.GetRaw("/api/events", Access::Player, [this](const ApiRequest& request, httplib::Response& response) {
    streams_.Open(request.playerId, response);
  });
}

}  // namespace services
