/*
 * Applies friend requests, friendships, blocks and presence to the store and sends the resulting
 * events through the hub. Links have a direction: a request is one link from asker to asked, a
 * block one link from blocker to blocked, and a friendship two links, one each way, added and
 * removed together. The public calls hold mutex_ from their first look at the store to their last
 * event, so what they checked still holds when they change it. The private helpers take no lock
 * and rely on the caller's.
 */
#include "server/friends/FriendsService.h"

namespace services {

namespace {

constexpr std::size_t kLongestActivity = 1024;  // bytes of an activity object's JSON text
constexpr std::size_t kLongestMessage = 4096;   // bytes of a message object's JSON text

}  // namespace

FriendsService::FriendsService(SocialStore& store, EventHub& events,
                               std::function<bool(const std::string&)> playerExists,
                               std::function<std::int64_t()> now)
    : store_(store), events_(events), playerExists_(std::move(playerExists)), now_(std::move(now)) {}

// Guards the calls that create links, AddFriend and AddBlock. The deleting calls look only for the
// link itself, so they still work for an id that playerExists_ no longer accepts.
void FriendsService::CheckOther(const std::string& self, const std::string& other) const {
  if (other.empty()) throw ApiError::BadRequest("no player id given");
  if (other == self) throw ApiError::BadRequest("a player cannot be their own friend");
  if (!playerExists_(other)) throw ApiError::NotFound("there is no player with that id");
}

nlohmann::json FriendsService::PresenceOf(const std::string& id) {
  return store_.GetPresence(id).value_or(Presence{}).ToJson();
}

nlohmann::json FriendsService::Member(const std::string& id, bool withPresence) {
  nlohmann::json member = {{"id", id}};
  if (withPresence) member["presence"] = PresenceOf(id);
  return member;
}

nlohmann::json FriendsService::Relationship(const char* type, const std::string& id, bool withPresence) {
  return {{"type", type}, {"member", Member(id, withPresence)}};
}

// The result of Send is ignored: a player without an open stream misses the event, and the change
// itself still stands.
void FriendsService::Notify(const std::string& to, const char* event, nlohmann::json data) {
  events_.Send(to, ServerEvent{event, std::move(data)});
}

nlohmann::json FriendsService::AddFriend(const std::string& self, const std::string& other) {
  std::lock_guard lock(mutex_);
  CheckOther(self, other);
  if (store_.HasLink(self, other, LinkKind::Block))
    throw ApiError::Forbidden("the player is blocked: unblock them first");
  // This refusal does not tell self that a block is the reason.
  if (store_.HasLink(other, self, LinkKind::Block))
    throw ApiError::Forbidden("the player cannot be asked to be a friend");
  if (store_.HasLink(self, other, LinkKind::Friend)) return Relationship("friend", other, true);
  // The other player asked first, so this call accepts. If B had asked A and A now adds B, the
  // request from B to A is replaced by friend links A to B and B to A in one change. Only B gets
  // an event, as A has the returned relationship.
  if (store_.HasLink(other, self, LinkKind::Request)) {
    store_.ChangeLinks({{other, self, LinkKind::Request}},
                       {{self, other, LinkKind::Friend}, {other, self, LinkKind::Friend}});
    Notify(other, "relationshipAdded", Relationship("friend", self, true));
    return Relationship("friend", other, true);
  }
  // Asking again stores nothing and sends no second event, but returns the same relationship.
  if (!store_.HasLink(self, other, LinkKind::Request)) {
    store_.ChangeLinks({}, {{self, other, LinkKind::Request}});
    // The type is named from the receiver's side: an outgoing request of self is an incoming one
    // for other.
    Notify(other, "relationshipAdded", Relationship("incomingRequest", self, false));
  }
  return Relationship("outgoingRequest", other, false);
}

void FriendsService::DeleteFriend(const std::string& self, const std::string& other) {
  std::lock_guard lock(mutex_);
  if (!store_.HasLink(self, other, LinkKind::Friend)) throw ApiError::NotFound("the player is not a friend");
  store_.ChangeLinks({{self, other, LinkKind::Friend}, {other, self, LinkKind::Friend}}, {});
  Notify(other, "relationshipDeleted", Relationship("friend", self, false));
}

void FriendsService::DeleteRequest(const std::string& self, const std::string& other) {
  std::lock_guard lock(mutex_);
  // A request from self is withdrawn and leaves other's incoming list; one from other is declined
  // and leaves their outgoing list. That is why each event names the opposite direction.
  if (store_.HasLink(self, other, LinkKind::Request)) {
    store_.ChangeLinks({{self, other, LinkKind::Request}}, {});
    Notify(other, "relationshipDeleted", Relationship("incomingRequest", self, false));
  } else if (store_.HasLink(other, self, LinkKind::Request)) {
    store_.ChangeLinks({{other, self, LinkKind::Request}}, {});
    Notify(other, "relationshipDeleted", Relationship("outgoingRequest", self, false));
  } else {
    throw ApiError::NotFound("there is no request between the two players");
  }
}

void FriendsService::AddBlock(const std::string& self, const std::string& other) {
  std::lock_guard lock(mutex_);
  CheckOther(self, other);
  // The block, and the end of whatever stood between the two, in one change.
  std::vector<Link> ended;
  std::vector<const char*> told;  // what the other player's side of it was
  if (store_.HasLink(self, other, LinkKind::Friend)) {
    ended.insert(ended.end(), {{self, other, LinkKind::Friend}, {other, self, LinkKind::Friend}});
    told.push_back("friend");
  }
  if (store_.HasLink(self, other, LinkKind::Request)) {
    ended.push_back({self, other, LinkKind::Request});
    told.push_back("incomingRequest");
  }
  if (store_.HasLink(other, self, LinkKind::Request)) {
    ended.push_back({other, self, LinkKind::Request});
    told.push_back("outgoingRequest");
  }
  store_.ChangeLinks(ended, {{self, other, LinkKind::Block}});
  // Sent once the store has changed. The other player learns that the friendship or request ended,
  // not that a block was made; if nothing stood between the two, no event goes out.
  for (const char* type : told) Notify(other, "relationshipDeleted", Relationship(type, self, false));
}

// Brings nothing back: a friendship or request that AddBlock ended stays ended, and the other
// player gets no event.
void FriendsService::DeleteBlock(const std::string& self, const std::string& other) {
  std::lock_guard lock(mutex_);
  if (!store_.HasLink(self, other, LinkKind::Block)) throw ApiError::NotFound("the player is not blocked");
  store_.ChangeLinks({{self, other, LinkKind::Block}}, {});
}

// Friendships are stored both ways, so the links from self alone name all the friends.
void FriendsService::TellFriends(const std::string& self, const Presence& presence) {
  nlohmann::json update = {{"memberId", self}, {"presence", presence.ToJson()}};
  for (const std::string& friendId : store_.LinksFrom(self, LinkKind::Friend))
    Notify(friendId, "presenceUpdated", update);
}

nlohmann::json FriendsService::SetPresence(const std::string& self, Availability availability,
                                           const nlohmann::json& activity) {
  if (!activity.is_null() && !activity.is_object())
    throw ApiError::BadRequest("the activity must be an object or null");
  // The limit counts the serialized text, including quotes, braces and escapes; a null activity
  // passes as the four bytes "null".
  if (activity.dump().size() > kLongestActivity)
    throw ApiError::BadRequest("the activity is longer than " + std::to_string(kLongestActivity) + " bytes");
  std::lock_guard lock(mutex_);
  Presence presence{availability, now_(), activity};
  store_.SetPresence(self, presence);
  TellFriends(self, presence);
  return presence.ToJson();
}

void FriendsService::MarkOffline(const std::string& self) {
  std::lock_guard lock(mutex_);
  // Starts from the stored presence so that the last activity is kept; a player without one gets
  // the defaults.
  Presence presence = store_.GetPresence(self).value_or(Presence{});
  presence.availability = Availability::Offline;
  presence.lastSeen = now_();
  store_.SetPresence(self, presence);
  TellFriends(self, presence);
}

void FriendsService::SendMessage(const std::string& self, const std::string& other, const nlohmann::json& message) {
  if (!message.is_object()) throw ApiError::BadRequest("the message must be an object");
  if (message.dump().size() > kLongestMessage)
    throw ApiError::BadRequest("the message is longer than " + std::to_string(kLongestMessage) + " bytes");
  std::lock_guard lock(mutex_);
  // One direction is enough to check, since both friend links are added and removed together.
  if (!store_.HasLink(self, other, LinkKind::Friend)) throw ApiError::Forbidden("the player is not a friend");
  // The message is not stored. It exists only in this event, so the call succeeds even when the
  // friend has no open stream.
  Notify(other, "messageReceived", {{"from", self}, {"message", message}});
}

// Incoming requests are the one list read with LinksTo, because a request is stored from asker to
// asked. Holding the lock across all four reads keeps a player from moving between lists midway.
nlohmann::json FriendsService::Relationships(const std::string& self) {
  std::lock_guard lock(mutex_);
  auto list = [&](const std::vector<std::string>& ids, const char* type, bool withPresence) {
    nlohmann::json entries = nlohmann::json::array();
    for (const std::string& id : ids) entries.push_back(Relationship(type, id, withPresence));
    return entries;
  };
  return {{"friends", list(store_.LinksFrom(self, LinkKind::Friend), "friend", true)},
          {"incomingRequests", list(store_.LinksTo(self, LinkKind::Request), "incomingRequest", false)},
          {"outgoingRequests", list(store_.LinksFrom(self, LinkKind::Request), "outgoingRequest", false)},
          {"blocks", list(store_.LinksFrom(self, LinkKind::Block), "block", false)}};
}

}  // namespace services
