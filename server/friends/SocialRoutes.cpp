#include "server/friends/SocialRoutes.h"

#include "server/friends/FriendsError.h"
#include "server/friends/FriendsService.h"
#include "server/push/PushService.h"

namespace services {

namespace {

using Kind = FriendsError::Kind;

constexpr std::size_t kLongestId = 128;  // a player id is far shorter; longer is no id

/// The string field `key` of the request body; refused when missing, not a string or too long.
std::string Text(const nlohmann::json& body, const char* key) {
  auto found = body.find(key);
  if (found == body.end() || !found->is_string())
    throw FriendsError(Kind::BadRequest, std::string("the request needs the text field \"") + key + "\"");
  std::string value = *found;
  if (value.size() > kLongestId)
    throw FriendsError(Kind::BadRequest, std::string("the field \"") + key + "\" is too long");
  return value;
}

nlohmann::json Done() { return {{"done", true}}; }

}  // namespace

SocialRoutes::SocialRoutes(FriendsService& friends, PushService& push) : friends_(friends), push_(push) {}

std::vector<SocialRoute> SocialRoutes::Routes() {
  auto withOther = [](auto call) {
    return [call](const std::string& self, const nlohmann::json& body) { return call(self, Text(body, "playerId")); };
  };
  return {
      {"/friends/list", [this](const std::string& self, const nlohmann::json&) { return friends_.Relationships(self); }},
      {"/friends/add", withOther([this](const std::string& self, const std::string& other) {
         return nlohmann::json{{"relationship", friends_.AddFriend(self, other)}};
       })},
      {"/friends/delete", withOther([this](const std::string& self, const std::string& other) {
         friends_.DeleteFriend(self, other);
         return Done();
       })},
      {"/friends/requests/delete", withOther([this](const std::string& self, const std::string& other) {
         friends_.DeleteRequest(self, other);
         return Done();
       })},
      {"/friends/blocks/add", withOther([this](const std::string& self, const std::string& other) {
         friends_.AddBlock(self, other);
         return Done();
       })},
      {"/friends/blocks/delete", withOther([this](const std::string& self, const std::string& other) {
         friends_.DeleteBlock(self, other);
         return Done();
       })},
      {"/friends/presence",
       [this](const std::string& self, const nlohmann::json& body) {
         // A presence is the player's own: a request that names someone else is refused.
         if (body.contains("playerId") && body["playerId"] != self)
           throw FriendsError(Kind::Forbidden, "a player sets only their own presence");
         auto availability = AvailabilityFromName(Text(body, "availability"));
         if (!availability) throw FriendsError(Kind::BadRequest, "unknown availability");
         return nlohmann::json{{"presence", friends_.SetPresence(self, *availability, body.value("activity", nlohmann::json()))}};
       }},
      {"/friends/message",
       [this](const std::string& self, const nlohmann::json& body) {
         friends_.SendMessage(self, Text(body, "playerId"), body.value("message", nlohmann::json()));
         return Done();
       }},
      {"/push/subscribe",
       [this](const std::string& self, const nlohmann::json& body) {
         push_.Subscribe(self, Text(body, "topic"));
         return Done();
       }},
      {"/push/unsubscribe",
       [this](const std::string& self, const nlohmann::json& body) {
         push_.Unsubscribe(self, Text(body, "topic"));
         return Done();
       }},
  };
}

}  // namespace services
