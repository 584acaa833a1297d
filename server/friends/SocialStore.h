#pragma once
// Where the friends and push services keep their records: the links between players, each
// player's presence and the push topics' subscribers.
#include <optional>
#include <string>
#include <vector>

#include "server/friends/Presence.h"

namespace services {

/// A directed link from one player to another.
enum class LinkKind { Request, Friend, Block };

/// The social records. Implementations are safe to call from several threads.
class SocialStore {
 public:
  virtual ~SocialStore() = default;
  /// True when the link `from` → `to` of `kind` exists.
  virtual bool HasLink(const std::string& from, const std::string& to, LinkKind kind) = 0;
  /// Adds the link (no change when it exists).
  virtual void AddLink(const std::string& from, const std::string& to, LinkKind kind) = 0;
  /// Removes the link (no change when it is missing).
  virtual void RemoveLink(const std::string& from, const std::string& to, LinkKind kind) = 0;
  /// The players that `from` links to with `kind`, oldest link first.
  virtual std::vector<std::string> LinksFrom(const std::string& from, LinkKind kind) = 0;
  /// The players that link to `to` with `kind`, oldest link first.
  virtual std::vector<std::string> LinksTo(const std::string& to, LinkKind kind) = 0;

  /// The presence of `playerId`; none when it never set one.
  virtual std::optional<Presence> GetPresence(const std::string& playerId) = 0;
  virtual void SetPresence(const std::string& playerId, const Presence& presence) = 0;

  /// Adds `playerId`'s device to `topic` (no change when it is there).
  virtual void Subscribe(const std::string& topic, const std::string& playerId) = 0;
  virtual void Unsubscribe(const std::string& topic, const std::string& playerId) = 0;
  /// The devices subscribed to `topic`.
  virtual std::vector<std::string> Subscribers(const std::string& topic) = 0;
};

}  // namespace services
