#pragma once
// The controller of the friends screen: sign-in, the friends service, the player's name and
// presence, the friends, requests and blocks lists, and every action of the screen.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "engine/UI.h"
#include "platform/FriendsClient.h"
#include "social/ActivityText.h"
#include "social/IPlayerProfileService.h"
#include "social/IRelationshipsView.h"

/// A refused call of the friends service.
class FriendsServiceError : public std::runtime_error {
 public:
  explicit FriendsServiceError(const platform::ServicesResult& result);
  std::string code;  // the service's error code ("connection", "not_found", ...)
};

/// Runs the friends screen. Blocking service calls go to worker threads; their results, the
/// panels' handlers and the service's events are all handled on the main thread. Wired once,
/// at the first activation; the panel handlers are taken off again whenever it is disabled.
class RelationshipsManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> m_RelationshipsViewObject;  // carries the IRelationshipsView
  engine::Handle<engine::GameObject> namePanel;                  // shown while the player has no name
  engine::Handle<engine::ui::InputField> inputName;              // the name field of namePanel
  engine::Handle<engine::GameObject> loadingPanel;               // shown during start-up
  engine::Handle<engine::GameObject> errorPanel;                 // shown after a start-up failure

  IAddFriendView* m_AddFriendView = nullptr;
  std::vector<PlayerProfile> m_BlockEntryDatas;  // blocked players, in service order
  IBlockedListView* m_BlockListView = nullptr;
  std::vector<FriendsEntryData> m_FriendsEntryDatas;  // friends with presence
  IFriendsListView* m_FriendsListView = nullptr;
  ILastListView* m_LastListView = nullptr;
  ILocalPlayerView* m_LocalPlayerView = nullptr;
  std::optional<PlayerProfile> m_LoggedPlayerProfile;  // the player, once the profile is known
  IRelationshipsView* m_RelationshipsView = nullptr;
  IRequestListView* m_RequestListView = nullptr;
  std::vector<PlayerProfile> m_RequestsEntryDatas;  // senders of incoming requests
  std::unique_ptr<IPlayerProfileService> m_SamplePlayerProfileService;  // made at each log-in step

  /// The activity shown while the player is on this screen.
  static constexpr const char* kInFriendsMenu = ActivityText::kInFriendsMenu;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The panels' handlers: started, never awaited by the panels.
  engine::Task<> AddFriendAsync(std::string id);
  engine::Task<> RemoveFriendAsync(std::string id);
  engine::Task<> BlockFriendAsync(std::string id);
  engine::Task<> AcceptRequestAsync(std::string id);
  engine::Task<> DeclineRequestAsync(std::string id);
  engine::Task<> UnblockFriendAsync(std::string id);
  engine::Task<> SetPresenceAsync(PresenceChoice choice);
  /// The name panel's confirm: registers the typed name through the name filter.
  void ChanegName();

  /// Asks `playerId` to be a friend; true only when a pending request was made (not when the
  /// two became friends because the other had asked already). Counts the mission for every
  /// request the service answered.
  engine::Task<bool> SendFriendRequest(std::string playerId);
  engine::Task<> RemoveFriend(std::string playerId);
  engine::Task<> BlockFriend(std::string playerId);
  engine::Task<> UnblockFriend(std::string playerId);
  engine::Task<> AcceptRequest(std::string playerId);
  engine::Task<> DeclineRequest(std::string playerId);
  engine::Task<> SetPresence(Availability availability, std::string activityStatus);

  /// `relationships`' members less the players on `blocks`.
  static std::vector<platform::FriendRelationship> GetNonBlockedMembers(
      const std::vector<platform::FriendRelationship>& relationships,
      const std::vector<platform::FriendRelationship>& blocks);
  /// The friend's activity: the last-seen time when Invisible or Offline, else the activity's Status.
  static std::string ActivityText(const platform::FriendRelationship& member);

  void RefreshAll();
  void RefreshFriends();
  void RefreshRequests();
  void RefreshBlocks();

  /// True while none of this screen's work is in flight (start-up, handlers, refreshes).
  bool idle() const { return *running_ == 0; }

 private:
  struct Service;
  class Running;

  /// How long the screen waits for a sign-in that is on its way.
  static constexpr std::chrono::seconds kSignInWait{10};

  engine::Task<> StartUp();
  engine::Task<> WaitForSignIn();
  engine::Task<> Init();
  void UIInit();
  engine::Task<> LogInAsync();
  engine::Task<> RegisterName(std::string typed);
  void SubscribeToFriendsEventCallbacks();
  enum class List { Friends, Requests, Blocks };
  engine::Task<> RefreshListAsync(List list);
  engine::Task<platform::FriendLists> Lists();
  engine::Task<std::string> NameOf(std::string playerId);
  void AfterLogIn(const std::string& name, const std::string& id);
  void RefreshTabBar();
  static void Show(engine::Handle<engine::GameObject>& panel, bool shown);

  std::shared_ptr<Service> service_;        // the friends service on the player's session
  std::shared_ptr<int> running_ = std::make_shared<int>(0);  // work in flight
  std::vector<std::function<void()>> unbind_;  // take the panel handlers off, in the order added
  int eventsId_ = 0;                        // the listener on the event stream, 0: none
  bool started_ = false;
};
