/*
 * Runs the friends screen: it signs the player in, starts the friends service, wires the panels'
 * events to handlers and fills the friends, requests and blocks lists. Start leads through StartUp
 * and Init to UIInit, LogInAsync and the event subscription, in that order. A handler sends its
 * call to a background thread, waits for the answer and then refreshes the lists it may have
 * changed; events from the stream are posted to the main thread and refresh lists too. The
 * component can vanish during any wait, so coroutines hold a Handle to it and test that before
 * they touch members again.
 */
#include "social/RelationshipsManager.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "core/AnalyticsEvents.h"
#include "core/SaveSerial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "multiplayer/Relay.h"
#include "platform/AnalyticsLogger.h"
#include "platform/ServicesAuth.h"
#include "rewards/DailyEventManager.h"
#include "social/Activity.h"
#include "social/AuthManager.h"
#include "social/CurrentPlayer.h"
#include "social/ProfanityFilter.h"
#include "social/SamplePlayerProfileService.h"
#include "social/ServiceAuthenticator.h"
#include "social/SocialEventStream.h"
#include "platform/BackendAuth.h"
#include "social/SocialServices.h"
#include "social/User.h"

using platform::FriendRelationship;

// An empty error text is replaced, so that the log lines built from what() say something; the
// service's code is kept beside it.
FriendsServiceError::FriendsServiceError(const platform::ServicesResult& result)
    : std::runtime_error(result.error.empty() ? "the friends service refused" : result.error), code(result.code) {}

// The friends service on the signed-in player's session; shared with the work in flight.
struct RelationshipsManager::Service {
  std::shared_ptr<platform::ServicesAuth> auth;  // keeps the connection alive
  // Must stay declared below auth: members are initialised in declaration order, and the client is
  // built from the member auth, since the parameter has been moved from by then.
  platform::FriendsClient client;
  explicit Service(std::shared_ptr<platform::ServicesAuth> a) : auth(std::move(a)), client(auth->connection()) {}
};

// Counts one piece of work in flight for as long as it lives.
class RelationshipsManager::Running {
 public:
  // The count is shared rather than a plain member of the component, so a coroutine that ends
  // after the component is gone still has a count to lower.
  explicit Running(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
  ~Running() { --*count_; }
  // A copy would lower the count a second time without having raised it.
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  std::shared_ptr<int> count_;
};

namespace {

// The component went away while its work was in flight: the work ends quietly.
struct ScreenGone {};

// Only spaces count as blank, so a lone tab is text; an absent value is blank.
bool Blank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(' ') == std::string::npos;
}

const char* TypeName(FriendRelationship::Type type) {
  switch (type) {
    case FriendRelationship::Type::Friend: return "Friend";
    case FriendRelationship::Type::IncomingRequest: return "FriendRequest (incoming)";
    case FriendRelationship::Type::OutgoingRequest: return "FriendRequest (outgoing)";
    case FriendRelationship::Type::Block: return "Block";
  }
  // Reached only by a value outside the enum, for which the switch has no case.
  return "Relationship";
}

std::string RelationshipText(const FriendRelationship& r) { return std::string(TypeName(r.type)) + " " + r.memberId; }

// "YYYY-MM-DDTHH:MM:SSZ" as the machine's short date and long time, in its own time zone.
std::string LastSeenText(const std::string& stamp) {
  std::tm utc{};
  // 19 characters are the stamp up to the seconds; what follows, such as the "Z", is not read. A
  // stamp that is shorter or does not give all six numbers has no text.
  if (stamp.size() < 19 || std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon,
                                       &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6)
    return "";
  // std::tm counts years from 1900 and months from 0: March 2024 is read as 2024 and 3 and becomes
  // 124 and 2.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  // timegm takes the fields as UTC, where mktime would take them as local time and shift the
  // result by the zone's offset.
  std::time_t when = timegm(&utc);
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
  // so an empty string is returned instead.
  return std::strftime(text, sizeof text, "%x %X", &local) ? std::string(text) : std::string();
}

}  // namespace

// The sign-in of the game's start may still be on its way when the screen opens (SignIn does
// nothing then): wait for it, and sign in here when it ended without a session. The backend's
// sign-in (the profiles' session) is waited for within the same time.
engine::Task<> RelationshipsManager::WaitForSignIn() {
  auto auth = SocialServices::Auth();
  if (!auth) throw std::runtime_error("the game has no connection to its online services");
  // The profiles are read with the backend's session, whose sign-in may be on its way as well.
  auto backend = SocialServices::Backend();
  // The polling sleeps, so it runs off the main thread. The lambda owns both pointers and uses
  // nothing of the component, which may be destroyed meanwhile.
  auto work = engine::RunInBackground([auth, backend] {
    const auto until = std::chrono::steady_clock::now() + kSignInWait;
    // Waits for both sessions; a game without a backend waits for the services' session alone.
    auto waiting = [&] { return !auth->IsSignedIn() || (backend && backend->CurrentUserId().empty()); };
    while (waiting() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Also reached when the time ran out: a services session is enough here, even if the backend
    // still has no user id.
    if (auth->IsSignedIn()) return platform::ServicesResult{true, 200, "", "", {}};
    // Without initialised services an anonymous sign-in is not tried; the result carries the
    // reason to the throw below.
    if (auth->State() != platform::ServicesAuth::InitializationState::Initialized)
      return platform::ServicesResult{false, 0, "not_initialised", "the game services did not initialise", {}};
    return auth->SignInAnonymously();
  });
  platform::ServicesResult result = co_await work;
  if (!result.ok) throw std::runtime_error("the game services' sign-in failed: " + result.error);
}

// Panels are optional: an unset or destroyed one is skipped.
void RelationshipsManager::Show(engine::Handle<engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// ---- start-up ----

void RelationshipsManager::Start() {
  // A later Start does nothing, so the service and the panel listeners are not set up twice.
  if (started_) return;
  started_ = true;
  StartUp();  // runs to its end on its own
}

engine::Task<> RelationshipsManager::StartUp() {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  Show(loadingPanel, true);
  try {
    engine::Task<> signIn = ServiceAuthenticator::SignIn();
    co_await signIn;
    engine::Task<> signedIn = WaitForSignIn();
    co_await signedIn;
  } catch (const std::exception& e) {
    // Members, the panels included, may be touched only after this test.
    if (!self) co_return;
    // The start goes on after a failed sign-in: Init makes its own trial call to the service and
    // reports its own error.
    Show(errorPanel, true);
    engine::Debug::Log("Friends: the sign-in failed: {}", e.what());
  }
  if (!self) co_return;
  // Init handles its other errors itself and lets ScreenGone out, after which no panel may be
  // touched.
  try {
    engine::Task<> init = Init();
    co_await init;
  } catch (const ScreenGone&) {
    co_return;
  }
  // Hidden after a failed start as well; the error panel, if shown, stays.
  if (self) Show(loadingPanel, false);
}

// Starts the service with a trial fetch, then wires the panels, logs in and subscribes to events.
// Errors end here in the error panel and the log, except ScreenGone, which goes on to StartUp.
engine::Task<> RelationshipsManager::Init() {
  engine::Handle<RelationshipsManager> self(this);
  try {
    auto auth = SocialServices::Auth();
    if (!auth) throw std::runtime_error("the game has no connection to its online services");
    auto service = std::make_shared<Service>(auth);
    // The fetched lists are dropped; the call only proves that the service answers for this
    // session.
    auto check = engine::RunInBackground([service] {
      platform::ServicesResult result;
      if (!service->client.Relationships(&result)) throw FriendsServiceError(result);
      return true;
    });
    co_await check;
    if (!self) throw ScreenGone{};
    // Set only after the trial call succeeded. While it is null, the service steps fail with
    // "not_started" instead of calling out.
    service_ = service;
    // Comes before the log-in, because AfterLogIn shows the name and id in the panel found here.
    UIInit();
    engine::Task<> logIn = LogInAsync();
    co_await logIn;
    if (!self) throw ScreenGone{};
    SubscribeToFriendsEventCallbacks();
    // Fills the lists also when the log-in ended without a profile or with an error, where
    // AfterLogIn did not run.
    RefreshAll();
  } catch (const ScreenGone&) {
    throw;
  } catch (const std::exception& e) {
    if (!self) throw ScreenGone{};
    Show(errorPanel, true);
    engine::Debug::LogError("Friends: the friends service did not start: {}", e.what());
  }
}

// Finds the views, binds the lists to them and connects their events. On an early return the view
// pointers are not assigned, which is why later code tests them before use.
void RelationshipsManager::UIInit() {
  if (!m_RelationshipsViewObject) {
    engine::Debug::LogError("Friends: {} has no view object for its panels", gameObject().name());
    return;
  }
  m_RelationshipsView = m_RelationshipsViewObject->GetComponent<IRelationshipsView>();
  if (!m_RelationshipsView) {
    engine::Debug::LogError("No Component extending IRelationshipsView {}", m_RelationshipsViewObject->name());
    return;
  }
  try {
    m_RelationshipsView->Init();
  } catch (const std::exception& e) {
    engine::Debug::LogError("Friends: the panels could not be wired: {}", e.what());
    // Makes RefreshTabBar do nothing, as it would with no view at all.
    m_RelationshipsView = nullptr;
    return;
  }
  m_LocalPlayerView = m_RelationshipsView->LocalPlayerView();
  m_AddFriendView = m_RelationshipsView->AddFriendView();
  m_FriendsListView = m_RelationshipsView->FriendsListView();
  m_RequestListView = m_RelationshipsView->RequestListView();
  m_BlockListView = m_RelationshipsView->BlockListView();
  m_LastListView = m_RelationshipsView->LastListView();
  // Nothing binds again later: RefreshListAsync changes these same member vectors and then asks
  // the tab bar to refresh.
  m_FriendsListView->BindList(m_FriendsEntryDatas);
  m_RequestListView->BindList(m_RequestsEntryDatas);
  m_BlockListView->BindList(m_BlockEntryDatas);
  if (SaveSerial::Instance) m_LastListView->BindList(SaveSerial::Instance->GetLastPlayers());
  else engine::Debug::LogError("Friends: no progress store holds the recent opponents");

  engine::Handle<RelationshipsManager> self(this);
  // Connects one player-id event to a member handler and stores in unbind_ the step that
  // disconnects it, which OnDisable runs.
  auto bind = [this](PlayerHandlers& handlers, engine::Task<> (RelationshipsManager::*handler)(std::string)) {
    engine::Handle<RelationshipsManager> me(this);
    // The handlers take the id by value, so their coroutines keep it after this reference has
    // ended. The handle is tested for a click that comes after the component is gone.
    engine::SubscriptionId id = handlers.AddListener([me, handler](const std::string& playerId) {
      if (me) (me.get()->*handler)(playerId);  // runs to its end on its own
    });
    // The removal below holds a plain reference to the panel's listeners. This token tells whether
    // they still exist, so that a dead reference is not used.
    std::weak_ptr<const void> alive = handlers.LifeToken();
    unbind_.push_back([&handlers, id, alive] {
      if (alive.expired()) throw std::runtime_error("the panel is gone");
      handlers.RemoveListener(id);
    });
  };
  bind(m_AddFriendView->onFriendRequestSent(), &RelationshipsManager::AddFriendAsync);
  bind(m_FriendsListView->onRemove(), &RelationshipsManager::RemoveFriendAsync);
  bind(m_FriendsListView->onBlock(), &RelationshipsManager::BlockFriendAsync);
  {
    // Wired by hand because the challenge goes to the relay and not to a member handler. The relay
    // is looked up at each click, so one that appears after the wiring is found.
    PlayerHandlers& challenge = m_FriendsListView->onChallange();
    engine::SubscriptionId id = challenge.AddListener([](const std::string& friendId) {
      if (!Relay::Instance) {
        engine::Debug::LogError("Friends: no relay in this scene to challenge {}", friendId);
        return;
      }
      Relay::Instance->CreateRelay(friendId);
    });
    std::weak_ptr<const void> alive = challenge.LifeToken();
    unbind_.push_back([&challenge, id, alive] {
      if (alive.expired()) throw std::runtime_error("the panel is gone");
      challenge.RemoveListener(id);
    });
  }
  bind(m_RequestListView->onAccept(), &RelationshipsManager::AcceptRequestAsync);
  bind(m_RequestListView->onDecline(), &RelationshipsManager::DeclineRequestAsync);
  bind(m_RequestListView->onBlock(), &RelationshipsManager::BlockFriendAsync);
  bind(m_BlockListView->onUnblock(), &RelationshipsManager::UnblockFriendAsync);
  {
    // Also wired by hand: bind takes handlers of a player id, and this event carries a
    // PresenceChoice.
    auto& presence = m_LocalPlayerView->onPresenceChanged();
    engine::SubscriptionId id = presence.AddListener([self](const PresenceChoice& choice) {
      if (self) self->SetPresenceAsync(choice);
    });
    std::weak_ptr<const void> alive = presence.LifeToken();
    unbind_.push_back([&presence, id, alive] {
      if (alive.expired()) throw std::runtime_error("the panel is gone");
      presence.RemoveListener(id);
    });
  }
  // Shares its handler with the add-friend popup, so the answer to a request from the recent
  // opponents is shown in that popup too.
  bind(m_LastListView->onAddFriend(), &RelationshipsManager::AddFriendAsync);
}

// Disconnects the panels' events only; the event stream's handlers last until OnDestroy.
void RelationshipsManager::OnDisable() {
  try {
    for (auto& unbind : unbind_) unbind();
  } catch (const std::exception&) {
    // A panel that is gone ends the removal; what is left stays bound.
  }
  // Done even after a stopped removal, so that no step runs a second time.
  unbind_.clear();
}

void RelationshipsManager::OnDestroy() {
  // An id of 0 means that nothing is registered. The reset keeps a second call from removing the
  // same id again.
  if (eventsId_ != 0) SocialEventStream::Unlisten(eventsId_);
  eventsId_ = 0;
}

// Reads the player's profile and announces the player as online. Errors other than ScreenGone are
// only logged, so Init still subscribes to events and refreshes the lists.
engine::Task<> RelationshipsManager::LogInAsync() {
  engine::Handle<RelationshipsManager> self(this);
  try {
    std::string id = CurrentPlayerId();
    m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
    engine::Task<std::optional<User>> lookup = m_SamplePlayerProfileService->GetUserAsync(id);
    std::optional<User> profile = co_await lookup;
    if (!self) throw ScreenGone{};
    if (!profile) {
      // A player without a profile is asked for a name; RegisterName then does the rest of the
      // log-in.
      Show(namePanel, true);
      co_return;
    }
    // Set before the wait, because AfterLogIn reads it and SetPresenceAsync needs it to show a new
    // presence.
    m_LoggedPlayerProfile = PlayerProfile(profile->getName(), id);
    engine::Task<> presence = SetPresence(Availability::Online, kInFriendsMenu);
    co_await presence;
    if (!self) throw ScreenGone{};
    AfterLogIn(profile->getName(), id);
  } catch (const ScreenGone&) {
    throw;
  } catch (const std::exception& e) {
    if (!self) throw ScreenGone{};
    engine::Debug::LogError("Friends: the log-in failed: {}", e.what());
  }
}

// Callers must have set m_LoggedPlayerProfile, which the log line dereferences.
void RelationshipsManager::AfterLogIn(const std::string& name, const std::string& id) {
  if (m_LocalPlayerView) m_LocalPlayerView->Refresh(name, id, kInFriendsMenu, Availability::Online);
  else engine::Debug::LogError("Friends: no player's panel shows {}", name);
  RefreshAll();
  engine::Debug::Log("Logged in as {}", m_LoggedPlayerProfile->ToString());
}

void RelationshipsManager::ChanegName() {
  // A missing input field counts as an empty name.
  RegisterName(inputName ? inputName->text() : std::string());  // runs to its end on its own
}

// Filters the typed name, creates the profile and finishes the log-in that LogInAsync left open.
// An error at any step leaves the name panel open for another try.
engine::Task<> RelationshipsManager::RegisterName(std::string typed) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  try {
    std::string id = CurrentPlayerId();
    if (!ProfanityFilter::Instance) throw std::runtime_error("the game has no name filter");
    std::string filtered = ProfanityFilter::Instance->ContainsProfanity(typed);
    // The filter puts a space after every part, so an unmasked empty name comes back as " " and
    // not as ""; Blank accepts both, and the player is called "Player".
    std::string name = Blank(filtered) ? std::string("Player") : filtered;
    if (!AuthManager::Instance || !AuthManager::Instance->user)
      throw std::runtime_error("the player is not signed in to the backend yet");
    User user(id, name, *AuthManager::Instance->user);
    // Missing when LogInAsync failed before it created one, for example because there was no
    // player id.
    if (!m_SamplePlayerProfileService) m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
    m_SamplePlayerProfileService->createUser(user);
    m_LoggedPlayerProfile = PlayerProfile(name, id);
    engine::Task<> presence = SetPresence(Availability::Online, kInFriendsMenu);
    co_await presence;
    // Returns instead of throwing ScreenGone, because ChanegName does not wait for this task.
    if (!self) co_return;
    AfterLogIn(name, id);
    Show(namePanel, false);
  } catch (const std::exception& e) {
    if (self) engine::Debug::LogError("Friends: the name could not be registered: {}", e.what());
  }
}

// ---- events ----

void RelationshipsManager::SubscribeToFriendsEventCallbacks() {
  // A non-zero id means that the handlers are registered; registering again would refresh the
  // lists twice per event.
  if (eventsId_ != 0) return;
  // The stream calls on its own thread; each event is handed to the main thread.
  engine::Handle<RelationshipsManager> self(this);
  // Held weakly, so that the stream's handlers do not keep the queue alive after its world is
  // gone.
  std::weak_ptr<engine::MainThreadQueue> mainThread = world().mainThreadShared();
  // Runs `react` on the main thread. The queue is tested on the stream's thread, the component
  // only later on the main thread, since it may vanish while the call is queued.
  auto onMain = [mainThread, self](std::function<void(RelationshipsManager&)> react) {
    if (auto queue = mainThread.lock())
      queue->Post([self, react] {
        if (self) react(*self.get());
      });
  };
  platform::ServicesEventHandlers handlers;
  handlers.relationshipAdded = [onMain](const FriendRelationship& r) {
    // The text is made before posting: `r` is a reference that the queued call must not rely on.
    onMain([text = RelationshipText(r)](RelationshipsManager& m) {
      engine::Debug::Log("create {} EventReceived", text);
      // The new relationship can be a request or a friend, so both lists are fetched.
      m.RefreshRequests();
      m.RefreshFriends();
    });
  };
  handlers.messageReceived = [onMain](const std::string&, const nlohmann::json&) {
    onMain([](RelationshipsManager& m) {
      engine::Debug::Log("MessageReceived EventReceived");
      m.RefreshRequests();
    });
  };
  handlers.presenceUpdated = [onMain](const std::string&, const platform::FriendPresence&) {
    onMain([](RelationshipsManager& m) {
      engine::Debug::Log("PresenceUpdated EventReceived");
      m.RefreshFriends();
    });
  };
  handlers.relationshipDeleted = [onMain](const FriendRelationship& r) {
    onMain([text = RelationshipText(r)](RelationshipsManager& m) {
      engine::Debug::Log("Delete {} EventReceived", text);
      m.RefreshFriends();
    });
  };
  // Listening comes before opening, so that the handlers are in place for the first event. If the
  // stream does not open, the screen goes on with the refreshes its own actions start.
  eventsId_ = SocialEventStream::Listen(std::move(handlers));
  if (!SocialEventStream::Open())
    engine::Debug::Log("An error occurred while performing the action. Code: EventStream, Message: the player's "
                       "event stream did not open");
}

// ---- the service's steps ----

engine::Task<bool> RelationshipsManager::SendFriendRequest(std::string playerId) {
  // A blank id is answered without a call; AddFriendAsync shows it as a failed request.
  if (Blank(playerId)) co_return false;
  engine::Handle<RelationshipsManager> self(this);
  try {
    // Thrown inside the try, so a service that was not started ends like a refusal: one log line
    // and false.
    if (!service_) throw FriendsServiceError(platform::ServicesResult{false, 0, "not_started", "the friends service is not started", {}});
    // The background work holds its own reference and does not read service_, which belongs to the
    // component.
    auto service = service_;
    auto work = engine::RunInBackground([service, playerId] {
      platform::ServicesResult result;
      std::optional<FriendRelationship> made = service->client.AddFriend(playerId, &result);
      if (!made) throw FriendsServiceError(result);
      return *made;
    });
    FriendRelationship made = co_await work;
    if (!self) throw ScreenGone{};
    // Counted for each relationship the service made, so a request sent through AcceptRequest
    // counts as well.
    DailyEventManager::AddEventVal(DailyEventManager::DailyEvent::sendOneRequest, 1);
    // True only for a request that is now pending; another type, Friend included, gives false.
    co_return made.type == FriendRelationship::Type::OutgoingRequest;
  } catch (const FriendsServiceError& e) {
    if (!self) throw ScreenGone{};
    engine::Debug::Log("Failed to Request {} - {}.", playerId, e.what());
    co_return false;
  }
}

namespace {

// One call of the friends service that answers with a result only.
template <class Call>
engine::Task<> Ask(std::shared_ptr<void> service, Call call) {
  // Tested before `call` is used, because the callers' lambdas dereference the service. The
  // pointer is void because the service type is private to the class.
  if (!service) throw FriendsServiceError(platform::ServicesResult{false, 0, "not_started", "the friends service is not started", {}});
  auto work = engine::RunInBackground([service, call] {
    platform::ServicesResult result = call();
    if (!result.ok) throw FriendsServiceError(result);
    return true;
  });
  co_await work;
}

}  // namespace

engine::Task<> RelationshipsManager::RemoveFriend(std::string playerId) {
  // One copy serves both the null test in Ask and the lambda. This is no coroutine itself, so
  // nothing of the component is read once the task has been returned.
  auto service = service_;
  return Ask(service, [service, playerId] { return service->client.DeleteFriend(playerId); });
}

engine::Task<> RelationshipsManager::BlockFriend(std::string playerId) {
  auto service = service_;
  return Ask(service, [service, playerId] { return service->client.AddBlock(playerId); });
}

engine::Task<> RelationshipsManager::UnblockFriend(std::string playerId) {
  auto service = service_;
  return Ask(service, [service, playerId] { return service->client.DeleteBlock(playerId); });
}

engine::Task<> RelationshipsManager::DeclineRequest(std::string playerId) {
  auto service = service_;
  return Ask(service, [service, playerId] { return service->client.DeleteRequest(playerId); });
}

// There is no separate accept call: accepting sends a friend request to the player who asked.
engine::Task<> RelationshipsManager::AcceptRequest(std::string playerId) {
  engine::Task<bool> sent = SendFriendRequest(playerId);
  co_await sent;
}

engine::Task<> RelationshipsManager::SetPresence(Availability availability, std::string activityStatus) {
  auto service = service_;
  // The JSON is built here and the lambda keeps its own copy, so the background thread shares no
  // data with the caller.
  nlohmann::json activity = Activity{activityStatus}.ToJson();
  return Ask(service, [service, availability, activity] { return service->client.SetPresence(availability, activity); });
}

// ---- the handlers ----

engine::Task<> RelationshipsManager::AddFriendAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  // Logged before the call, so it counts attempts and not successes.
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::AddFriend);
  try {
    engine::Task<bool> sent = SendFriendRequest(id);
    bool pending = co_await sent;
    if (!self) co_return;
    // Null when UIInit stopped early.
    if (!m_AddFriendView) {
      engine::Debug::LogError("Friends: no add-friend popup shows the answer for {}", id);
      co_return;
    }
    if (pending) m_AddFriendView->FriendRequestSuccess();
    else m_AddFriendView->FriendRequestFailed();
  } catch (const ScreenGone&) {
  }
}

engine::Task<> RelationshipsManager::AcceptRequestAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  try {
    engine::Task<> accept = AcceptRequest(id);
    co_await accept;
    if (!self) co_return;
    engine::Debug::Log("Friend request from {} was accepted.", id);
    // An accepted request leaves one list and its sender joins the other, so both are fetched
    // again.
    RefreshRequests();
    RefreshFriends();
  } catch (const ScreenGone&) {
  }
}

namespace {

// Waits for `step`; a refusal of the friends service writes `failure` and then the error to the
// debug log. True when the step succeeded.
engine::Task<bool> Attempt(engine::Task<> step, std::string failure) {
  try {
    // The step arrives as a task that has already been made; its refusal comes out at this wait.
    // Other exceptions, such as one from the background call itself, pass through to the caller.
    co_await step;
    co_return true;
  } catch (const FriendsServiceError& e) {
    engine::Debug::Log("{}", failure);
    engine::Debug::Log("{}", e.what());
    co_return false;
  }
}

}  // namespace

engine::Task<> RelationshipsManager::DeclineRequestAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  engine::Task<bool> attempt = Attempt(DeclineRequest(id), "Failed to decline request from " + id + ".");
  // The wait must stand to the left of `self`: && evaluates in that order, so the handle is tested
  // after the wait.
  if (co_await attempt && self) engine::Debug::Log("Friend request from {} was declined.", id);
  // Refreshed after a refusal too, so that the list follows what the service holds.
  if (self) RefreshRequests();
}

engine::Task<> RelationshipsManager::RemoveFriendAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  engine::Task<bool> attempt = Attempt(RemoveFriend(id), "Failed to remove " + id + ".");
  co_await attempt;
  if (self) RefreshFriends();
}

engine::Task<> RelationshipsManager::BlockFriendAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  engine::Task<bool> attempt = Attempt(BlockFriend(id), "Failed to block " + id + ".");
  co_await attempt;
  // A blocked player joins the blocks and drops out of both other lists, since
  // GetNonBlockedMembers filters them by the blocks.
  if (self) RefreshAll();
}

engine::Task<> RelationshipsManager::UnblockFriendAsync(std::string id) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  engine::Task<bool> attempt = Attempt(UnblockFriend(id), "Failed to unblock " + id + ".");
  if (co_await attempt && self) engine::Debug::Log("{} was unblocked.", id);
  if (!self) co_return;
  RefreshBlocks();
  // A friend hidden by the block can appear again, so the friends are fetched along with the
  // blocks.
  RefreshFriends();
}

engine::Task<> RelationshipsManager::SetPresenceAsync(PresenceChoice choice) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  auto [availability, text] = choice;
  // Named before the call, because the failure text needs it as well as the success line.
  const std::string name = AvailabilityName(availability);
  engine::Task<bool> attempt = Attempt(SetPresence(availability, text), "Failed to set the presence to " + name);
  if (co_await attempt && self) engine::Debug::Log("Availability changed to {}.", name);
  if (!self) co_return;
  // The profile is set by LogInAsync or RegisterName; until then the panel has no name and id to
  // show.
  if (!m_LoggedPlayerProfile) {
    engine::Debug::LogError("Friends: the presence is set, but the player has no name yet to show it with");
    co_return;
  }
  if (m_LocalPlayerView) m_LocalPlayerView->Refresh(m_LoggedPlayerProfile->Name, m_LoggedPlayerProfile->Id, text, availability);
}

// ---- the lists ----

std::vector<FriendRelationship> RelationshipsManager::GetNonBlockedMembers(const std::vector<FriendRelationship>& relationships,
                                                                           const std::vector<FriendRelationship>& blocks) {
  // Keeps the order of `relationships`: members A, B, C with B blocked give A, C. With no blocks
  // everyone stays.
  std::vector<FriendRelationship> members;
  for (const FriendRelationship& r : relationships) {
    bool blocked = false;
    for (const FriendRelationship& b : blocks) blocked |= b.memberId == r.memberId;
    if (!blocked) members.push_back(r);
  }
  return members;
}

std::string RelationshipsManager::ActivityText(const FriendRelationship& member) {
  if (!member.presence) return "";
  Availability availability = member.presence->availability;
  // An invisible member gets the same last-seen text as an offline one, in place of the activity.
  if (availability == Availability::Invisible || availability == Availability::Offline)
    return LastSeenText(member.presence->lastSeen);
  return Activity::StatusOf(member.presence->activity);
}

engine::Task<platform::FriendLists> RelationshipsManager::Lists() {
  // Thrown as an ordinary error, which RefreshListAsync logs while it leaves the list as it was.
  if (!service_) throw std::runtime_error("the friends service is not started");
  auto service = service_;
  auto work = engine::RunInBackground([service] {
    // One answer holds the friends, requests and blocks together; each refresh fetches them all
    // and uses what it needs.
    platform::ServicesResult result;
    std::optional<platform::FriendLists> lists = service->client.Relationships(&result);
    if (!lists) throw FriendsServiceError(result);
    return *lists;
  });
  co_return co_await work;
}

engine::Task<std::string> RelationshipsManager::NameOf(std::string playerId) {
  // Created on demand, because a refresh can run although the log-in failed before making it.
  if (!m_SamplePlayerProfileService) m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
  engine::Task<std::optional<User>> lookup = m_SamplePlayerProfileService->GetUserAsync(playerId);
  std::optional<User> user = co_await lookup;
  // An error rather than an empty name: it ends the whole refresh of the list.
  if (!user) throw std::runtime_error("the player " + playerId + " has no profile");
  co_return user->getName();
}

void RelationshipsManager::RefreshTabBar() {
  // With NavBarPanel as the bar, this refreshes only the list of the open tab.
  if (m_RelationshipsView && m_RelationshipsView->RelationshipBarView()) m_RelationshipsView->RelationshipBarView()->Refresh();
}

// Starts three separate refreshes, each with its own fetch; they may finish in any order.
void RelationshipsManager::RefreshAll() {
  RefreshFriends();
  RefreshRequests();
  RefreshBlocks();
}

void RelationshipsManager::RefreshFriends() { RefreshListAsync(List::Friends); }
void RelationshipsManager::RefreshRequests() { RefreshListAsync(List::Requests); }
void RelationshipsManager::RefreshBlocks() { RefreshListAsync(List::Blocks); }

// Fetches the lists, looks up each member's name and replaces one list. Callers do not wait for
// it, so it catches and logs its own errors.
engine::Task<> RelationshipsManager::RefreshListAsync(List list) {
  Running running(running_);
  engine::Handle<RelationshipsManager> self(this);
  // Indexed by the value of `list`, so the order has to match the List enum.
  static constexpr const char* kNames[] = {"friends", "requests", "blocks"};
  try {
    engine::Task<platform::FriendLists> fetch = Lists();
    platform::FriendLists lists = co_await fetch;
    if (!self) co_return;
    // Friends and requests lose their blocked members, while the blocks are taken as they are. Of
    // the requests only the incoming ones are shown.
    std::vector<FriendRelationship> members = list == List::Friends    ? GetNonBlockedMembers(lists.friends, lists.blocks)
                                              : list == List::Requests ? GetNonBlockedMembers(lists.incomingRequests, lists.blocks)
                                                                       : lists.blocks;
    // Collected aside: if a lookup fails halfway, the list shown before stays whole.
    std::vector<FriendsEntryData> fresh;
    for (const FriendRelationship& member : members) {
      // One lookup after another: a member without a profile stops the refresh.
      engine::Task<std::string> name = NameOf(member.memberId);
      std::string found = co_await name;
      // Tested after every lookup, since the next round calls NameOf on this component again.
      if (!self) co_return;
      fresh.push_back({found, member.memberId, member.presence ? member.presence->availability : Availability::Unknown,
                       ActivityText(member)});
    }
    if (list == List::Friends) {
      m_FriendsEntryDatas = std::move(fresh);
    } else {
      // These two lists keep only name and id; the availability and activity text are dropped.
      std::vector<PlayerProfile>& target = list == List::Requests ? m_RequestsEntryDatas : m_BlockEntryDatas;
      target.clear();
      for (const FriendsEntryData& entry : fresh) target.emplace_back(entry.Name, entry.Id);
    }
    // Comes after the replacement, so that the open list is redrawn from the new entries.
    RefreshTabBar();
  } catch (const std::exception& e) {
    if (self)
      engine::Debug::LogError("Friends: the {} list was not refreshed: {}", kNames[static_cast<int>(list)], e.what());
  }
}
