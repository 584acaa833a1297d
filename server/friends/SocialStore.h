#pragma once
// Where the friends and push services keep their records, in the services' storage: the links
// between players, each player's presence and the push topics' devices.
#include <optional>
#include <string>
#include <vector>

#include "server/friends/Presence.h"

namespace services {

class Storage;

/// A directed link from one player to another.
enum class LinkKind { Request, Friend, Block };

/// One link: `from` → `to` of `kind`.
struct Link {
  std::string from, to;
  LinkKind kind;
};

/// The social records as documents of the storage. Player ids and topic names hold no "/"
/// (the services make the ids; topics are checked), so "/" joins them in keys. Thread-safe as
/// the storage is.
class SocialStore {
 public:
  explicit SocialStore(Storage& storage);

  /// True when the link `from` → `to` of `kind` exists.
  bool HasLink(const std::string& from, const std::string& to, LinkKind kind);
  /// Removes the links `removed` and adds the links `added`, all in one transaction: a failure
  /// (or a crash) leaves none of the changes. Throws StorageError.
  void ChangeLinks(const std::vector<Link>& removed, const std::vector<Link>& added);
  /// The players that `from` links to with `kind`, by id.
  std::vector<std::string> LinksFrom(const std::string& from, LinkKind kind);
  /// The players that link to `to` with `kind`, by id.
  std::vector<std::string> LinksTo(const std::string& to, LinkKind kind);

  /// The presence of `playerId`; none when it never set one.
  std::optional<Presence> GetPresence(const std::string& playerId);
  void SetPresence(const std::string& playerId, const Presence& presence);

  /// Adds `playerId`'s device to `topic` (no change when it is there).
  void Subscribe(const std::string& topic, const std::string& playerId);
  void Unsubscribe(const std::string& topic, const std::string& playerId);
  /// The devices subscribed to `topic`.
  std::vector<std::string> Subscribers(const std::string& topic);

 private:
  std::vector<std::string> Ids(const char* collection, const std::string& prefix);

  Storage& storage_;  // the services' documents
};

}  // namespace services
