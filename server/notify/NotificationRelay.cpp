/*
 * Turns a challenge request's query into a push message on the friend's topic. The query is
 * checked step by step, first its keys, then the form of each value, then that the opponent id is
 * the sender's own, and only a request that passes reaches PushService. A refusal leaves as an
 * ApiError, with nothing sent.
 */
#include "server/notify/NotificationRelay.h"

#include <spdlog/spdlog.h>

#include "server/ApiError.h"

namespace services {

namespace {

constexpr std::size_t kLongestRoomId = 64;

// The result refers into `query`, which must outlive it. A multimap keeps repeated keys, so the
// range shows both a missing key and a doubled one.
const std::string& One(const std::multimap<std::string, std::string>& query, const char* key) {
  auto [first, last] = query.equal_range(key);
  if (first == last) throw ApiError::BadRequest(std::string("the query key \"") + key + "\" is missing");
  if (std::next(first) != last)
    throw ApiError::BadRequest(std::string("the query key \"") + key + "\" comes more than once");
  return first->second;
}

// Space (0x20) passes; control characters, DEL and the bytes of non-ASCII UTF-8 letters do not.
bool PrintableAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

}  // namespace

NotificationRelay::NotificationRelay(PushService& push) : push_(push) {}

void NotificationRelay::Send(const std::string& sender, const std::multimap<std::string, std::string>& query) {
  for (const auto& [key, value] : query)
    if (key != kTopic && key != kRoomId && key != kOpponentId)
      throw ApiError::BadRequest("a challenge takes only the query keys topic, roomid and opponentid");
  const std::string& topic = One(query, kTopic);
  const std::string& roomId = One(query, kRoomId);
  const std::string& opponentId = One(query, kOpponentId);
  if (!PushService::ValidTopic(topic))
    throw ApiError::BadRequest("the topic is 1 to 128 letters, digits and \"-_.~\"");
  if (roomId.empty() || roomId.size() > kLongestRoomId || !PrintableAscii(roomId))
    throw ApiError::BadRequest("the room id is 1 to 64 printable characters");
  // A player id has to be usable as a topic name, so the same test serves. It also keeps line
  // breaks out of the warning logged below.
  if (!PushService::ValidTopic(opponentId))
    throw ApiError::BadRequest("the opponent id is not a player id");
  if (opponentId != sender) {
    spdlog::warn("challenge refused: player {} sent a challenge in the name of player {}", sender, opponentId);
    throw ApiError::Forbidden("a challenge can only be sent in the sender's own name");
  }
  // The count of streams reached is dropped: a friend with no open stream is no error for the
  // sender.
  push_.Send(topic, {{"room_id", roomId}, {"opponent_id", opponentId}});
}

}  // namespace services
