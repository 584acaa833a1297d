/*
 * Keeps the social records as documents in four storage collections, with the relations encoded in
 * the keys. A link is stored twice, once under each player, so that it can be listed from either
 * end by key prefix. ChangeLinks writes both copies in one batch, and the two must stay in step:
 * HasLink and LinksFrom read the forward copy, LinksTo the reverse one. Topics use the same prefix
 * listing, while a presence is one JSON document per player.
 */
#include "server/friends/SocialStore.h"

#include "server/Storage.h"

namespace services {

namespace {

constexpr const char* kLinks = "social_links";        // "<from>/<kind>/<to>" → ""
constexpr const char* kLinksTo = "social_links_to";   // "<to>/<kind>/<from>" → "" (the reverse index)
constexpr const char* kPresence = "social_presence";  // player id → {"availability", "lastSeen", "activity"}
constexpr const char* kTopics = "push_topics";        // "<topic>/<player id>" → ""
constexpr std::size_t kMostListed = 100000;           // far past any real list

// These words are part of the stored keys, so changing one would hide the links already saved
// under it.
const char* KindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::Request: return "request";
    case LinkKind::Friend: return "friend";
    case LinkKind::Block: return "block";
  }
  return "request";
}

// The first id leads the key and decides whose list the link appears in. A request from a1 to b2
// is "a1/request/b2" in kLinks and "b2/request/a1" in kLinksTo.
std::string Key(const std::string& first, LinkKind kind, const std::string& second) {
  return first + "/" + KindName(kind) + "/" + second;
}

}  // namespace

SocialStore::SocialStore(Storage& storage) : storage_(storage) {}

// Cuts the prefix off each key found: with "a1/friend/", 10 characters long, "a1/friend/b2" yields
// "b2". The prefix must end in "/", or a search for "a1" would also match "a10".
std::vector<std::string> SocialStore::Ids(const char* collection, const std::string& prefix) {
  std::vector<std::string> ids;
  for (auto& [key, document] : storage_.List(collection, prefix, kMostListed)) ids.push_back(key.substr(prefix.size()));
  return ids;
}

bool SocialStore::HasLink(const std::string& from, const std::string& to, LinkKind kind) {
  // Link documents are empty strings, so their presence is tested and not their content.
  return storage_.Get(kLinks, Key(from, kind, to)).has_value();
}

void SocialStore::ChangeLinks(const std::vector<Link>& removed, const std::vector<Link>& added) {
  StorageBatch batch;
  for (const Link& link : removed) {
    batch.removals.push_back({kLinks, Key(link.from, link.kind, link.to)});
    batch.removals.push_back({kLinksTo, Key(link.to, link.kind, link.from)});
  }
  for (const Link& link : added) {
    batch.puts.push_back({kLinks, Key(link.from, link.kind, link.to), ""});
    batch.puts.push_back({kLinksTo, Key(link.to, link.kind, link.from), ""});
  }
  storage_.Apply(batch);
}

std::vector<std::string> SocialStore::LinksFrom(const std::string& from, LinkKind kind) {
  return Ids(kLinks, from + "/" + KindName(kind) + "/");
}

std::vector<std::string> SocialStore::LinksTo(const std::string& to, LinkKind kind) {
  return Ids(kLinksTo, to + "/" + KindName(kind) + "/");
}

std::optional<Presence> SocialStore::GetPresence(const std::string& playerId) {
  std::optional<std::string> stored = storage_.Get(kPresence, playerId);
  if (!stored) return std::nullopt;
  // Parsing with exceptions off turns broken text into a discarded value, which is not an object,
  // so a damaged record reads as no presence.
  nlohmann::json record = nlohmann::json::parse(*stored, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  Presence presence;
  int availability = record.value("availability", 0);
  // A number outside the enum, such as 7, leaves the default Unknown in place; the rest of the
  // record is still used.
  if (availability >= 0 && availability <= 5) presence.availability = static_cast<Availability>(availability);
  presence.lastSeen = record.value("lastSeen", std::int64_t{0});
  presence.activity = record.value("activity", nlohmann::json());
  return presence;
}

void SocialStore::SetPresence(const std::string& playerId, const Presence& presence) {
  // The availability is saved as its number, so renumbering the enum would change the meaning of
  // stored records.
  nlohmann::json record = {{"availability", static_cast<int>(presence.availability)},
                           {"lastSeen", presence.lastSeen},
                           {"activity", presence.activity}};
  storage_.Put(kPresence, playerId, record.dump());
}

void SocialStore::Subscribe(const std::string& topic, const std::string& playerId) {
  storage_.Put(kTopics, topic + "/" + playerId, "");
}

void SocialStore::Unsubscribe(const std::string& topic, const std::string& playerId) {
  storage_.Remove(kTopics, topic + "/" + playerId);
}

std::vector<std::string> SocialStore::Subscribers(const std::string& topic) { return Ids(kTopics, topic + "/"); }

}  // namespace services
