#pragma once
// What the friends screen's controller sees of its panels: lists to bind, handlers to add and
// a few calls. The panels raise the handlers with a services player id when a button is pressed.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "social/Availability.h"
#include "social/FriendsEntryData.h"
#include "social/PlayerProfile.h"

/// A handler list raised with a player id.
using PlayerHandlers = engine::Listeners<const std::string&>;
/// A presence choice: the availability and the activity text.
using PresenceChoice = std::pair<Availability, std::string>;
/// The recent opponents, most recent first; an empty slot is none.
using LastPlayerIds = std::vector<std::optional<std::string>>;

/// A list of the tab bar.
class IListView {
 public:
  virtual ~IListView() = default;
  /// Redraws the list, then shows it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Draws the bound list's current content.
  virtual void Refresh() = 0;
};

/// The friends list.
class IFriendsListView : public virtual IListView {
 public:
  virtual PlayerHandlers& onRemove() = 0;
  virtual PlayerHandlers& onBlock() = 0;
  virtual PlayerHandlers& onChallange() = 0;
  /// Keeps `list` by reference (it must outlive the panel's use of it).
  virtual void BindList(const std::vector<FriendsEntryData>& list) = 0;
};

/// The incoming friend requests.
class IRequestListView : public virtual IListView {
 public:
  virtual PlayerHandlers& onAccept() = 0;
  virtual PlayerHandlers& onDecline() = 0;
  virtual PlayerHandlers& onBlock() = 0;
  virtual void BindList(const std::vector<PlayerProfile>& list) = 0;
};

/// The blocked players.
class IBlockedListView : public virtual IListView {
 public:
  virtual PlayerHandlers& onUnblock() = 0;
  virtual void BindList(const std::vector<PlayerProfile>& list) = 0;
};

/// The recent opponents.
class ILastListView : public virtual IListView {
 public:
  virtual PlayerHandlers& onAddFriend() = 0;
  virtual PlayerHandlers& onBlock() = 0;
  virtual void BindList(const LastPlayerIds& ids) = 0;
};

/// The player's own panel.
class ILocalPlayerView {
 public:
  virtual ~ILocalPlayerView() = default;
  virtual engine::Listeners<const PresenceChoice&>& onPresenceChanged() = 0;
  virtual void Refresh(const std::string& name, const std::string& id, const std::string& activity,
                       Availability availability) = 0;
};

/// The add-friend popup.
class IAddFriendView {
 public:
  virtual ~IAddFriendView() = default;
  virtual PlayerHandlers& onFriendRequestSent() = 0;
  virtual void FriendRequestSuccess() = 0;
  virtual void FriendRequestFailed() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// The tab bar.
class IRelationshipBarView {
 public:
  virtual ~IRelationshipBarView() = default;
  virtual engine::Listeners<>& onShowAddFriend() = 0;
  /// Redraws the open tab's list.
  virtual void Refresh() = 0;
};

/// The root of the friends screen's panels. A getter gives nullptr when the scene left the panel out.
class IRelationshipsView {
 public:
  virtual ~IRelationshipsView() = default;
  virtual ILocalPlayerView* LocalPlayerView() = 0;
  virtual IRelationshipBarView* RelationshipBarView() = 0;
  virtual IAddFriendView* AddFriendView() = 0;
  virtual IFriendsListView* FriendsListView() = 0;
  virtual IRequestListView* RequestListView() = 0;
  virtual IBlockedListView* BlockListView() = 0;
  virtual ILastListView* LastListView() = 0;
  /// Wires the popup and the tab bar; the friends tab opens.
  virtual void Init() = 0;
};
