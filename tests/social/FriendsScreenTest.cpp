// The friends screen on a services server: the player's name, the three lists with presence,
// every action through the screen's own buttons and its effect on the service, the mission
// count, the challenge and the allow-challenges switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/LanguageManager.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "multiplayer/ConnectionLinks.h"
#include "multiplayer/Relay.h"
#include "platform/BackendAuth.h"
#include "platform/ChallengeClient.h"
#include "platform/FriendsClient.h"
#include "platform/Localization.h"
#include "platform/NetworkManager.h"
#include "platform/PushClient.h"
#include "platform/RealtimeDatabaseClient.h"
#include "platform/ServicesAuth.h"
#include "platform/SqlitePreferences.h"
#include "rewards/DailyEventManager.h"
#include "scenes/FriendsScreenSetup.h"
#include "scenes/HidesAfter.h"
#include "scenes/LocaleSetup.h"
#include "social/Activity.h"
#include "social/AuthManager.h"
#include "social/CacheManeger.h"
#include "social/ColorUtils.h"
#include "social/ProfanityFilter.h"
#include "social/RelationshipsManager.h"
#include "social/RelationshipsView.h"
#include "social/ServiceAuthenticator.h"
#include "social/SocialEventStream.h"
#include "social/StartupSignIn.h"
#include "social/SocialFixture.h"
#include "support/Touch.h"

// Failures name the records' members.
void PrintTo(const PlayerProfile& p, std::ostream* out) { *out << p.ToString(); }

namespace {

using engine::GameObject;
using platform::FriendAvailability;
using platform::FriendRelationship;

// Another player of the same server, with a profile of their own.
struct OtherPlayer {
  wgtest::TempFolder folder;
  std::shared_ptr<platform::ServicesConnection> backendConnection;
  std::unique_ptr<platform::BackendAuth> backend;
  std::unique_ptr<platform::ServicesAuth> auth;
  std::unique_ptr<platform::FriendsClient> friends;
  std::string id;
};

class FriendsScreen : public wgtest::SocialFixture {
 protected:
  void SetUp() override {
    prefsFolder = std::filesystem::temp_directory_path() / ("wallguard-friends-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefsFolder);
    std::filesystem::create_directories(prefsFolder);
    wgtest::UseTestSettings();
    prefs = std::make_unique<platform::SqlitePreferences>((prefsFolder / "preferences.db").string());
    platform::Preferences::SetCurrent(prefs.get());
    SocialFixture::SetUp();
  }
  void TearDown() override {
    harness.LoadScene([](engine::World&) {});  // the screen goes first, then the services
    SocialFixture::TearDown();
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
    std::filesystem::remove_all(prefsFolder);
  }

  std::unique_ptr<OtherPlayer> Other(const std::string& name) {
    auto other = std::make_unique<OtherPlayer>();
    other->backendConnection = Connect();
    other->backend = std::make_unique<platform::BackendAuth>(other->backendConnection, other->folder.path());
    EXPECT_TRUE(other->backend->SignInAnonymously().ok);
    other->auth = SignedIn(other->folder);
    other->id = other->auth->PlayerId();
    other->friends = std::make_unique<platform::FriendsClient>(other->auth->connection());
    EXPECT_TRUE(platform::RealtimeDatabaseClient(*other->backendConnection)
                    .SetRawJsonValue("users/" + other->id, User(other->id, name, "fb").ToJson())
                    .ok);
    return other;
  }

  // The player's own id, signed in as the game will be (same installation credential).
  std::string OwnId() {
    platform::ServicesAuth me(Connect(), playerFolder.path());
    EXPECT_TRUE(me.Initialize());
    EXPECT_TRUE(me.SignInAnonymously().ok);
    return me.PlayerId();
  }
  // Writes the player's own profile before the screen opens.
  void RegisterOwnName(const std::string& name) {
    platform::BackendAuth backend(Connect(), playerFolder.path());
    ASSERT_TRUE(backend.SignInAnonymously().ok);
    std::string me = OwnId();
    auto connection = Connect();
    platform::BackendAuth writer(connection, playerFolder.path());
    ASSERT_TRUE(writer.SignInAnonymously().ok);
    ASSERT_TRUE(platform::RealtimeDatabaseClient(*connection).SetRawJsonValue("users/" + me, User(me, name, "fb").ToJson()).ok);
  }

  // Opens the friends screen in a scene with the progress store, the profile cache, the
  // backend sign-in and the name filter, and waits until its start-up is over.
  void Open(bool withRelay = false, bool withStartupSignIn = false, const char* language = nullptr) {
    harness.LoadScene([withRelay, withStartupSignIn, language](engine::World& w) {
      if (language) scenes::BuildLocale(w);
      if (withStartupSignIn) w.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>();
      if (withRelay) {
        ConnectionLinks::links().services = [] { return SocialServices::Auth(); };
        ConnectionLinks::links().signIn = [] { return ServiceAuthenticator::SignIn(); };
        GameObject* relayObject = w.CreateObject("Relay");
        auto* net = relayObject->AddComponent<platform::NetworkManager>();
        relayObject->AddComponent<Relay>()->network = net;
      }
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      w.CreateObject("CacheManeger")->AddComponent<CacheManeger>();
      w.CreateObject("AuthManager")->AddComponent<AuthManager>();
      w.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>()->textAsset = "darn";
      GameObject* canvas = engine::ui::CreateWidget(w, "Canvas", nullptr);
      canvas->AddComponent<engine::ui::Canvas>();
      GameObject* place = engine::ui::CreateWidget(w, "Friends", canvas);
      engine::ui::RectOf(*place)->Stretch();
      scenes::BuildFriendsScreen(w, *place);
    });
    if (language) LanguageManager::Instance->LocaleSelected(language);
    manager = harness.world().FindObjectsOfType<RelationshipsManager>().front();
    view = harness.world().FindObjectsOfType<RelationshipsView>().front();
    Settle();
  }
  // Runs frames until the screen's work is done.
  void Settle() { ASSERT_TRUE(SettleWhen([] { return true; })); }
  // Runs frames until `condition` holds and the screen's work is done, and both still hold a
  // moment later: events of the stream may still be on their way and redraw the rows.
  bool SettleWhen(const std::function<bool()>& condition) {
    harness.Step(2);
    for (int tries = 0; tries < 20; ++tries) {
      if (!harness.StepUntilReal([&] { return condition() && manager->idle(); })) return false;
      harness.StepSeconds(0.1);
      if (condition() && manager->idle()) return true;
    }
    return false;
  }
  void Press(engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    wgtest::Tap(harness, *button);
  }
  void Type(engine::ui::InputField& field, const std::string& text) {
    wgtest::Tap(harness, field.gameObject());
    engine::Input::FeedText(text);
    harness.Step();
  }
  // The button called `name` on row `row`'s object.
  static engine::ui::Button* RowButton(engine::Component& row, const std::string& name) {
    for (auto* b : row.gameObject().GetComponentsInChildren<engine::ui::Button>())
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }
  platform::FriendLists Lists(OtherPlayer& p) { return *p.friends->Relationships(); }
  static int Requests() { return DailyEventManager::GetEventCurrentVal(DailyEventManager::DailyEvent::sendOneRequest); }

  std::filesystem::path prefsFolder;
  std::unique_ptr<platform::SqlitePreferences> prefs;
  RelationshipsManager* manager = nullptr;
  RelationshipsView* view = nullptr;
};

TEST_F(FriendsScreen, APlayerWithoutAProfileRegistersTheFilteredNameAndBlankBecomesPlayer) {
  Open();
  ASSERT_TRUE(manager->namePanel->activeSelf());
  EXPECT_FALSE(manager->m_LoggedPlayerProfile);
  const std::string me = OwnId();

  // Only spaces: "Player".
  ASSERT_TRUE(SettleWhen([] { return AuthManager::Instance && AuthManager::Instance->user; }));
  Type(*manager->inputName, "   ");
  Press(wgtest::ShownButton(harness.world(), "OK"));
  ASSERT_TRUE(SettleWhen([&] { return !manager->namePanel->activeSelf(); }));
  EXPECT_EQ(manager->m_LoggedPlayerProfile, PlayerProfile("Player", me));
  EXPECT_EQ(view->m_LocalPlayerPanel->m_NameText->text, "Player");
  EXPECT_EQ(view->m_LocalPlayerPanel->m_Id->text(), me);
  EXPECT_EQ(LinesWith("Logged in as Player , Id :" + me), 1);
  ASSERT_TRUE(harness.StepUntilReal([&] {
    return *SocialServices::Database()->GetRawJsonValue("users/" + me) != "null";
  }));
  EXPECT_EQ(User::FromJson(*SocialServices::Database()->GetRawJsonValue("users/" + me))->name, "Player");

  // A typed name is stored exactly as the filter gives it back: masked, with its trailing space.
  manager->namePanel->SetActive(true);
  manager->inputName->SetText("");
  Type(*manager->inputName, "darn Ann");
  Press(wgtest::ShownButton(harness.world(), "OK"));
  ASSERT_TRUE(SettleWhen([&] { return !manager->namePanel->activeSelf(); }));
  EXPECT_EQ(manager->m_LoggedPlayerProfile->Name, "**** Ann ");
}

TEST_F(FriendsScreen, WaitsForTheSignInOfTheGamesStartThatIsStillOnItsWay) {
  RegisterOwnName("Me");
  Open(false, true);
  EXPECT_TRUE(manager->m_LoggedPlayerProfile);
  EXPECT_FALSE(manager->errorPanel->activeSelf());
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "did not start"));
}

TEST_F(FriendsScreen, ListsShowFriendsWithPresenceRequestsAndBlocksAndABlockedPlayerOnlyAsBlocked) {
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");    // a friend, online with an activity
  auto bob = Other("Bob");    // a friend, offline
  auto cy = Other("Cy");      // asked to be a friend
  auto dee = Other("Dee");    // a friend, then blocked
  auto eve = Other("Eve");    // asked, then blocked
  platform::ServicesAuth mine(Connect(), playerFolder.path());
  ASSERT_TRUE(mine.Initialize());
  ASSERT_TRUE(mine.SignInAnonymously().ok);
  platform::FriendsClient myFriends(mine.connection());
  for (auto* other : {ann.get(), bob.get(), dee.get()}) {
    ASSERT_TRUE(other->friends->AddFriend(me));
    ASSERT_TRUE(myFriends.AddFriend(other->id));
  }
  ASSERT_TRUE(cy->friends->AddFriend(me));
  ASSERT_TRUE(eve->friends->AddFriend(me));
  ASSERT_TRUE(ann->friends->SetPresence(FriendAvailability::Online, {{"Status", "In battle"}}).ok);
  ASSERT_TRUE(bob->friends->SetPresence(FriendAvailability::Offline, nullptr).ok);

  Open();
  ASSERT_TRUE(manager->m_LoggedPlayerProfile);
  EXPECT_FALSE(manager->namePanel->activeSelf());
  EXPECT_EQ(LinesWith("Logged in as Me , Id :" + me), 1);

  // The block makes Dee and Eve blocked players only (the screen's own button does it for Dee).
  ASSERT_TRUE(myFriends.AddBlock(eve->id).ok);
  auto* deeRow = [&]() -> FriendRow* {
    for (auto& row : view->m_FriendsPanel->m_FriendEntries)
      if (row && row->m_NameText->text == "Dee") return row.get();
    return nullptr;
  }();
  ASSERT_NE(deeRow, nullptr);
  Press(RowButton(*deeRow, "Block"));
  Settle();

  // Each list in the service's order; the friends by name here.
  auto friendNamed = [&](const std::string& name) -> const FriendsEntryData* {
    for (const FriendsEntryData& f : manager->m_FriendsEntryDatas)
      if (f.Name == name) return &f;
    return nullptr;
  };
  ASSERT_EQ(manager->m_FriendsEntryDatas.size(), 2u);
  ASSERT_TRUE(friendNamed("Ann") && friendNamed("Bob"));
  EXPECT_EQ(friendNamed("Ann")->availability, FriendAvailability::Online);
  EXPECT_EQ(friendNamed("Ann")->Activity, "In battle");
  EXPECT_EQ(friendNamed("Bob")->availability, FriendAvailability::Offline);
  const std::string& lastSeen = friendNamed("Bob")->Activity;
  EXPECT_NE(lastSeen.find(' '), std::string::npos) << "a date, a space and a time: " << lastSeen;
  EXPECT_EQ(manager->m_RequestsEntryDatas, (std::vector<PlayerProfile>{{"Cy", cy->id}}));
  std::vector<PlayerProfile> blocked = manager->m_BlockEntryDatas;
  std::sort(blocked.begin(), blocked.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
  EXPECT_EQ(blocked, (std::vector<PlayerProfile>{{"Dee", dee->id}, {"Eve", eve->id}}));

  // The open friends tab draws the rows: names, activity and presence colours.
  ASSERT_EQ(view->m_FriendsPanel->m_FriendEntries.size(), 2u);
  for (auto& row : view->m_FriendsPanel->m_FriendEntries) {
    const FriendsEntryData& entry = *friendNamed(row->m_NameText->text);
    EXPECT_EQ(row->m_ActivityText->text, entry.Activity);
    EXPECT_EQ(row->m_PresenceColorImage->color,
              entry.Name == "Ann" ? ColorUtils::GreenColor : ColorUtils::GrayColor);
  }
}

TEST_F(FriendsScreen, EachActionChangesTheServiceAndLogsItsLineAndCompletedRequestsCountTheMission) {
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");  // will ask first: adding her makes a friendship
  auto bob = Other("Bob");  // asked by the player: a pending request
  auto cy = Other("Cy");    // asks, is accepted through the requests tab
  Open();
  ASSERT_TRUE(manager->m_LoggedPlayerProfile);
  ASSERT_TRUE(ann->friends->AddFriend(me));

  AddFriendPanel& popup = *view->m_AddFriendPanel;
  auto send = [&](const std::string& id) {
    Press(view->m_NavBarPanel->m_AddFriendButton.get());
    ASSERT_TRUE(popup.gameObject().activeSelf());
    if (!id.empty()) Type(*popup.m_IdInputField, id);
    Press(popup.m_AddFriendButton.get());
    Settle();
  };

  // A pending request: the popup closes; the mission counts.
  ASSERT_NE(popup.m_SentNotice.get(), nullptr);
  auto* notice = popup.m_SentNotice->GetComponent<scenes::HidesAfter>();
  ASSERT_NE(notice, nullptr);
  notice->seconds = 60;  // the frames of a request's round trip stay well below it
  send(bob->id);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.m_RequestResultText->text, "Friend request sent!");
  // The screen behind tells so for a moment; the next opening of the popup takes it away.
  EXPECT_TRUE(popup.m_SentNotice->activeInHierarchy());
  EXPECT_EQ(popup.m_SentNotice->GetComponentInChildren<engine::ui::Text>()->text, "Friend request sent!");
  harness.StepSeconds(61);
  EXPECT_FALSE(popup.m_SentNotice->activeSelf());
  popup.m_SentNotice->SetActive(true);
  ASSERT_EQ(Lists(*bob).incomingRequests.size(), 1u);
  EXPECT_EQ(Requests(), 1);

  // Ann had asked: a friendship, shown as a failed request, still counted.
  send(ann->id);
  EXPECT_FALSE(popup.m_SentNotice->activeSelf());
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_EQ(popup.m_RequestResultText->text, "Friend request failed!");
  ASSERT_EQ(Lists(*ann).friends.size(), 1u);
  EXPECT_EQ(Requests(), 2);
  Press(popup.m_CloseButton.get());

  // Nothing typed since the popup opened: Ann's id, typed last, goes again; now that she has
  // blocked the player the service refuses, which is logged and counts nothing.
  ASSERT_TRUE(ann->friends->AddBlock(me).ok);
  send("");
  EXPECT_EQ(LinesWith("Failed to Request " + ann->id + " - "), 1);
  EXPECT_EQ(Requests(), 2);
  Press(popup.m_CloseButton.get());
  // Only spaces: no call, no count, the analytics event all the same.
  send("   ");
  EXPECT_EQ(popup.m_RequestResultText->text, "Friend request failed!");
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(LinesWith("add_friend"), 4);
  Press(popup.m_CloseButton.get());

  // Cy's request is accepted on the requests tab: a friendship, one count, the line.
  ASSERT_TRUE(cy->friends->AddFriend(me));
  Press(view->m_NavBarPanel->m_NavBarButtons[2]->button.get());
  ASSERT_TRUE(SettleWhen([&] { return view->m_RequestsPanel->m_RequestEntries.size() == 1; }));
  Press(RowButton(*view->m_RequestsPanel->m_RequestEntries[0], "Accept"));
  Settle();
  EXPECT_EQ(Lists(*cy).friends.size(), 1u);
  EXPECT_EQ(Requests(), 3);
  EXPECT_EQ(LinesWith("Friend request from " + cy->id + " was accepted."), 1);

  // Bob takes the player's request; removing him on the friends tab ends the friendship.
  ASSERT_TRUE(bob->friends->AddFriend(me));
  Press(view->m_NavBarPanel->m_NavBarButtons[0]->button.get());
  ASSERT_TRUE(SettleWhen([&] { return view->m_FriendsPanel->m_FriendEntries.size() == 2; }));
  FriendRow* bobRow = nullptr;
  for (auto& row : view->m_FriendsPanel->m_FriendEntries)
    if (row->m_NameText->text == "Bob") bobRow = row.get();
  ASSERT_NE(bobRow, nullptr);
  Press(RowButton(*bobRow, "Remove"));
  Settle();
  EXPECT_TRUE(Lists(*bob).friends.empty());
  ASSERT_EQ(manager->m_FriendsEntryDatas.size(), 1u);

  // Blocked and unblocked through the blocks tab.
  Press(RowButton(*view->m_FriendsPanel->m_FriendEntries[0], "Block"));
  Settle();
  ASSERT_EQ(manager->m_BlockEntryDatas.size(), 1u);
  Press(view->m_NavBarPanel->m_NavBarButtons[3]->button.get());
  ASSERT_TRUE(SettleWhen([&] { return view->m_BlocksPanel->m_BlockEntries.size() == 1; }));
  Press(RowButton(*view->m_BlocksPanel->m_BlockEntries[0], "Unblock"));
  Settle();
  EXPECT_TRUE(manager->m_BlockEntryDatas.empty());
  EXPECT_EQ(LinesWith(cy->id + " was unblocked."), 1);

  // A refused unblock (nobody is blocked) logs its failure line.
  engine::Task<> again = manager->UnblockFriendAsync(cy->id);
  Settle();
  EXPECT_EQ(LinesWith("Failed to unblock " + cy->id + "."), 1);
}

TEST_F(FriendsScreen, PresenceChoicesReachFriendsAndTheEventStreamRefreshesTheLists) {
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");
  Open();
  ASSERT_TRUE(manager->m_LoggedPlayerProfile);
  // The start-up sets the player online in the friends menu.
  ASSERT_TRUE(ann->friends->AddFriend(me));
  ASSERT_TRUE(SettleWhen([&] { return manager->m_RequestsEntryDatas.size() == 1; }));
  EXPECT_GE(LinesWith("create "), 1);
  engine::Task<> accept = manager->AcceptRequestAsync(ann->id);
  Settle();
  auto annSees = [&] { return Lists(*ann).friends.at(0).presence->availability; };
  EXPECT_EQ(annSees(), FriendAvailability::Online);

  // Busy from the drop-down: the service has it, the panel shows it.
  LocalPlayerPanel& own = *view->m_LocalPlayerPanel;
  own.m_PresenceSelector->SetValue(1);
  Settle();
  EXPECT_EQ(annSees(), FriendAvailability::Busy);
  EXPECT_EQ(LinesWith("Availability changed to Busy."), 1);
  EXPECT_EQ(own.m_PresenceColor->color, ColorUtils::YellowColor);

  // Ann's change of presence arrives on the stream and redraws her row.
  ASSERT_TRUE(ann->friends->SetPresence(FriendAvailability::Away, {{"Status", "Shopping"}}).ok);
  ASSERT_TRUE(SettleWhen([&] {
    return !manager->m_FriendsEntryDatas.empty() && manager->m_FriendsEntryDatas[0].Activity == "Shopping";
  }));
  EXPECT_GE(LinesWith("PresenceUpdated EventReceived"), 1);
  ASSERT_EQ(view->m_FriendsPanel->m_FriendEntries.size(), 1u);
  EXPECT_EQ(view->m_FriendsPanel->m_FriendEntries[0]->m_PresenceColorImage->color, ColorUtils::RedColor);
}

// The game's own activity reads in the player's language, on his panel and in a friend's row,
// and still goes to the friends service as the game's text.
TEST_F(FriendsScreen, TheGamesOwnActivityReadsInThePlayersLanguageAndGoesOutAsItIs) {
  struct Restore {
    ~Restore() { platform::Localization::SetCurrent(platform::Localization()); }
  } restore;
  platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");
  ASSERT_TRUE(ann->friends->AddFriend(me));
  Open(false, false, "Deutsch");
  ASSERT_TRUE(manager->m_LoggedPlayerProfile);
  engine::Task<> accept = manager->AcceptRequestAsync(ann->id);
  Settle();
  ASSERT_TRUE(ann->friends->SetPresence(FriendAvailability::Online, {{"Status", "In Friends Menu"}}).ok);
  ASSERT_TRUE(SettleWhen([&] {
    return !view->m_FriendsPanel->m_FriendEntries.empty() &&
           view->m_FriendsPanel->m_FriendEntries[0]->m_ActivityText->text == "Im Freundesmenü";
  }));
  LocalPlayerPanel& own = *view->m_LocalPlayerPanel;
  EXPECT_EQ(own.m_Activity->text(), "Im Freundesmenü");
  EXPECT_EQ(own.m_PresenceSelector->options.at(1), "Beschäftigt");
  own.m_PresenceSelector->SetValue(1);
  Settle();
  const platform::FriendPresence seen = *Lists(*ann).friends.at(0).presence;
  EXPECT_EQ(seen.availability, FriendAvailability::Busy);
  EXPECT_EQ(Activity::StatusOf(seen.activity), "In Friends Menu");
  // A text the player typed goes out as typed.
  own.m_Activity->SetText("Beim Essen");
  own.m_Activity->onEndEdit.Invoke(own.m_Activity->text());
  Settle();
  EXPECT_EQ(Activity::StatusOf(Lists(*ann).friends.at(0).presence->activity), "Beim Essen");
}

TEST_F(FriendsScreen, TabsOpenOneListAtATimeAndRecentOpponentsSkipEmptySlots) {
  RegisterOwnName("Me");
  auto ann = Other("Ann");
  auto bob = Other("Bob");
  Open();
  NavBarPanel& bar = *view->m_NavBarPanel;
  ASSERT_EQ(bar.m_CurrentSelectedTab, 0u);
  EXPECT_TRUE(view->m_FriendsPanel->gameObject().activeSelf());
  EXPECT_FALSE(view->m_LastPlayersPanel->gameObject().activeSelf());

  // Recent opponents: a row for each filled slot, most recent first; its button asks them.
  LastPlayerIds slots{ann->id, std::nullopt, bob->id, std::nullopt, std::nullopt};
  view->m_LastPlayersPanel->BindList(slots);
  Press(bar.m_NavBarButtons[1]->button.get());
  EXPECT_EQ(bar.m_CurrentSelectedTab, 1u);
  EXPECT_FALSE(view->m_FriendsPanel->gameObject().activeSelf());
  ASSERT_TRUE(SettleWhen([&] {
    auto& rows = view->m_LastPlayersPanel->m_FriendEntries;
    return rows.size() == 2 && rows[0]->m_NameText->text == "Ann" && rows[1]->m_NameText->text == "Bob";
  }));
  Press(view->m_LastPlayersPanel->m_FriendEntries[1]->AddFriendButton.get());
  Settle();
  EXPECT_EQ(Lists(*bob).incomingRequests.size(), 1u);

  // The open tab pressed again closes; once more opens it again.
  Press(bar.m_NavBarButtons[1]->button.get());
  EXPECT_FALSE(bar.m_CurrentSelectedTab);
  EXPECT_FALSE(view->m_LastPlayersPanel->gameObject().activeSelf());
  Press(bar.m_NavBarButtons[1]->button.get());
  EXPECT_EQ(bar.m_CurrentSelectedTab, 1u);
  EXPECT_TRUE(view->m_LastPlayersPanel->gameObject().activeSelf());
}

TEST_F(FriendsScreen, TheChallengeButtonHandsTheFriendsIdToTheRelay) {
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");
  platform::ServicesAuth mine(Connect(), playerFolder.path());
  ASSERT_TRUE(mine.Initialize());
  ASSERT_TRUE(mine.SignInAnonymously().ok);
  ASSERT_TRUE(ann->friends->AddFriend(me));
  ASSERT_TRUE(platform::FriendsClient(mine.connection()).AddFriend(ann->id));

  // No relay in the scene: an error, not a silent press.
  Open();
  ASSERT_EQ(view->m_FriendsPanel->m_FriendEntries.size(), 1u);
  Press(RowButton(*view->m_FriendsPanel->m_FriendEntries[0], "Challenge"));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "no relay in this scene to challenge " + ann->id));

  // With the relay: it hosts for Ann and sends her the challenge on her topic.
  Open(true);
  ASSERT_EQ(view->m_FriendsPanel->m_FriendEntries.size(), 1u);
  engine::LogCapture::Clear();
  Press(RowButton(*view->m_FriendsPanel->m_FriendEntries[0], "Challenge"));
  EXPECT_TRUE(harness.StepUntilReal([&] { return LinesWith("topic=" + ann->id + "&") == 1; }));
  EXPECT_EQ(LinesWith("opponentid=" + me), 1);
}

TEST_F(FriendsScreen, TheSwitchStoresTheChoiceAndFollowsItWithThePlayersTopic) {
  RegisterOwnName("Me");
  const std::string me = OwnId();
  auto ann = Other("Ann");
  Open();
  LocalPlayerPanel& own = *view->m_LocalPlayerPanel;
  ASSERT_TRUE(own.m_Toggle->isOn());
  ASSERT_EQ(SaveSerial::Instance->GetAllowChallages(), 1);

  // Challenges that Ann sends to the player's topic, as the player's stream receives them.
  std::atomic<int> received{0};
  platform::ServicesEventHandlers counting;
  counting.pushMessage = [&received](const std::string&, const std::map<std::string, std::string>&) { ++received; };
  int listener = SocialEventStream::Listen(std::move(counting));
  ASSERT_TRUE(SocialEventStream::IsOpen());
  platform::ChallengeClient challenges(ann->auth->connection(), "127.0.0.1", server->notificationPort());
  auto challenge = [&] { ASSERT_TRUE(challenges.Send(me, "ROOM42", ann->id).ok); };
  auto flip = [&] {
    wgtest::Tap(harness, own.m_Toggle->gameObject());
    ASSERT_TRUE(harness.StepUntilReal([&] { return own.lastChange().IsDone(); }));
  };

  flip();  // off: stored, nothing subscribed
  EXPECT_EQ(SaveSerial::Instance->GetAllowChallages(), 0);
  flip();  // on: stored, then subscribed
  EXPECT_EQ(SaveSerial::Instance->GetAllowChallages(), 1);
  challenge();
  EXPECT_TRUE(harness.StepUntilReal([&] { return received == 1; }));

  flip();  // off again: unsubscribed
  EXPECT_EQ(SaveSerial::Instance->GetAllowChallages(), 0);
  challenge();
  harness.StepSeconds(0.5);
  EXPECT_EQ(received, 1);
  SocialEventStream::Unlisten(listener);
}

TEST_F(FriendsScreen, AStoredRefusalShowsTheSwitchOffAndChangesNothing) {
  RegisterOwnName("Me");
  Open();
  SaveSerial::Instance->SetAllowChallenges(0);
  Open();
  LocalPlayerPanel& own = *view->m_LocalPlayerPanel;
  EXPECT_FALSE(own.m_Toggle->isOn());
  EXPECT_TRUE(own.lastChange().IsDone());
  EXPECT_EQ(SaveSerial::Instance->GetAllowChallages(), 0);
}

}  // namespace

namespace {

TEST(FriendsLists, PlayersOnTheBlockListAreLeftOutOfTheOtherLists) {
  auto member = [](const char* id) {
    platform::FriendRelationship r;
    r.memberId = id;
    return r;
  };
  std::vector<platform::FriendRelationship> friends{member("a"), member("b"), member("c"), member("d")};
  std::vector<platform::FriendRelationship> blocks{member("d"), member("b"), member("x")};
  std::vector<std::string> kept;
  for (const auto& r : RelationshipsManager::GetNonBlockedMembers(friends, blocks)) kept.push_back(r.memberId);
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(RelationshipsManager::GetNonBlockedMembers({}, blocks).empty());
  EXPECT_EQ(RelationshipsManager::GetNonBlockedMembers(friends, {}).size(), 4u);
}

// Presence colour i is for availability i + 1; indexes outside 0..5 are held at the ends.
TEST(ColorUtils, EachAvailabilityHasItsPresenceColour) {
  struct Case {
    int index;
    engine::Color color;
  };
  const engine::Color sixth{1.0f, 0.4f, 1.0f, 1.0f};
  for (const Case& c : {Case{-1, ColorUtils::GreenColor}, Case{0, ColorUtils::GreenColor}, Case{1, ColorUtils::YellowColor},
                        Case{2, ColorUtils::RedColor}, Case{3, ColorUtils::GrayColor}, Case{4, ColorUtils::GrayColor},
                        Case{5, sixth}, Case{9, sixth}})
    EXPECT_EQ(ColorUtils::GetPresenceColor(c.index), c.color) << c.index;
  EXPECT_EQ(ColorUtils::GreenColor, engine::Color::Rgb(0x7E, 0xD3, 0x21));
  EXPECT_EQ(ColorUtils::RedColor, engine::Color::Rgb(0xF7, 0x08, 0x08));
}

}  // namespace
