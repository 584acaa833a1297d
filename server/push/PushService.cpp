/*
 * Delivers data messages to the devices subscribed to a topic. SocialStore holds the subscriptions
 * and EventHub the open streams; this class checks topic names, guards players' own topics and
 * joins the two when sending.
 */
#include "server/push/PushService.h"

#include "server/ApiError.h"

namespace services {

namespace {

constexpr std::size_t kLongestTopic = 128;

}  // namespace

PushService::PushService(SocialStore& store, EventHub& events, std::function<bool(const std::string&)> playerExists)
    : store_(store), events_(events), playerExists_(std::move(playerExists)) {}

// Compares plain ASCII ranges, so the locale has no say. 128 characters pass; 129 or none do not.
bool PushService::ValidTopic(std::string_view topic) {
  if (topic.empty() || topic.size() > kLongestTopic) return false;
  for (char c : topic) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (!plain) return false;
  }
  return true;
}

void PushService::CheckTopic(const std::string& topic) const {
  if (!ValidTopic(topic))
    throw ApiError::BadRequest("a topic is 1 to 128 letters, digits and \"-_.~\"");
}

void PushService::Subscribe(const std::string& self, const std::string& topic) {
  // The form is checked before the player lookup, so playerExists_ sees only well-formed names.
  // One's own topic skips the lookup.
  CheckTopic(topic);
  // A player's topic carries their challenges (with the join code of the allocation): nobody
  // else may listen on it.
  if (topic != self && playerExists_(topic))
    throw ApiError::Forbidden("a topic named after a player is that player's own");
  store_.Subscribe(topic, self);
}

void PushService::Unsubscribe(const std::string& self, const std::string& topic) {
  CheckTopic(topic);
  store_.Unsubscribe(topic, self);
}

int PushService::Send(const std::string& topic, const std::map<std::string, std::string>& data) {
  CheckTopic(topic);
  // One event is built and offered to each subscriber. With three subscribers of whom two have a
  // stream that takes it, the result is 2; the third is not tried again here.
  ServerEvent event{"pushMessage", {{"topic", topic}, {"data", data}}};
  int delivered = 0;
  for (const std::string& device : store_.Subscribers(topic))
    if (events_.Send(device, event)) ++delivered;
  return delivered;
}

}  // namespace services
