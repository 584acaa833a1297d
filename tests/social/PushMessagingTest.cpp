#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/UI.h"
#include "engine/World.h"
#include "multiplayer/MultiPlayerManagerUI.h"
#include "platform/BackendAuth.h"
#include "platform/ChallengeClient.h"
#include "platform/RealtimeDatabaseClient.h"
#include "scenes/InvitationSetup.h"
#include "social/CacheManeger.h"
#include "social/PushMessaging.h"
#include "social/SocialEventStream.h"
#include "social/SocialProgressFixture.h"
#include "social/StartupSignIn.h"

namespace {

constexpr const char* kChallenged = " has challenged you to a multiplayer battle.";

// The start scene's sign-in, profile cache, push messaging and invitation popup on a services
// server, and a challenger, Bea, with her profile.
class PushMessages : public wgtest::SocialProgressFixture {
 protected:
  void SetUp() override {
    SocialProgressFixture::SetUp();
    ASSERT_TRUE(SocialServices::Backend()->SignInAnonymously().ok);

    beaConnection = Connect();
    platform::BackendAuth beaBackend(beaConnection, beaFolder.path());
    ASSERT_TRUE(beaBackend.SignInAnonymously().ok);
    bea = SignedIn(beaFolder);
    ASSERT_TRUE(platform::RealtimeDatabaseClient(*beaConnection)
                    .SetRawJsonValue("users/" + bea->PlayerId(), User(bea->PlayerId(), "Bea", "fb").ToJson())
                    .ok);
  }
  void TearDown() override {
    if (listener) SocialEventStream::Unlisten(listener);
    SocialProgressFixture::TearDown();
  }
  // Starts the scene; `allow` is the stored challenge switch.
  void StartScene(int allow) {
    harness.LoadScene([](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      w.CreateObject("CacheManeger")->AddComponent<CacheManeger>();
      // Push messaging before the start-up sign-in: it still waits for that sign-in's player.
      w.CreateObject("PushMessaging")->AddComponent<PushMessaging>();
      w.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>();
      scenes::BuildInvitation(w);
    });
    SaveSerial::Instance->SetAllowChallenges(allow);
    ASSERT_TRUE(harness.StepUntilReal([] { return PushMessaging::Instance && PushMessaging::Instance->startDone(); }));
    me = SocialServices::Auth()->PlayerId();
    ASSERT_FALSE(me.empty());
    // The test hears every push message too, from the moment the stream is open.
    platform::ServicesEventHandlers handlers;
    handlers.pushMessage = [this](const std::string&, const std::map<std::string, std::string>& data) {
      std::lock_guard lock(mutex);
      rooms.push_back(data.at("room_id"));
    };
    listener = SocialEventStream::Listen(std::move(handlers));
  }
  // Bea challenges the player to the room `room`.
  void Challenge(const std::string& room) {
    platform::ChallengeClient relay(bea->connection(), "127.0.0.1", server->notificationPort());
    ASSERT_TRUE(relay.Send(me, room, bea->PlayerId()).ok);
  }
  std::vector<std::string> Rooms() {
    std::lock_guard lock(mutex);
    return rooms;
  }
  bool PopupShows(const std::string& text) const {
    auto* popup = MultiPlayerManagerUI::Instance;
    return popup && popup->panel->activeSelf() && popup->oppenentName->text == text;
  }
  void Finish(engine::Task<> task) {
    ASSERT_TRUE(harness.StepUntilReal([&task] { return task.IsDone(); }));
  }

  wgtest::TempFolder beaFolder;
  std::shared_ptr<platform::ServicesConnection> beaConnection;
  std::unique_ptr<platform::ServicesAuth> bea;
  std::string me;
  int listener = 0;
  std::mutex mutex;
  std::vector<std::string> rooms;  // the rooms of every push message that reached the player
};

TEST_F(PushMessages, AChallengeOpensThePopupWithTheChallengersNameAndTheSwitchRulesTheSubscription) {
  StartScene(1);
  Challenge("ROOM42");
  ASSERT_TRUE(harness.StepUntilReal([this] { return PopupShows(std::string("Bea") + kChallenged); }));
  EXPECT_EQ(MultiPlayerManagerUI::Instance->joinCode, "ROOM42");

  // Off: stored at once, and the next challenge does not arrive.
  engine::Task<> off = PushMessaging::UnSubscribeTopic(me);
  EXPECT_EQ(SaveSerial::Instance->GetAllowChallages(), 0);
  Finish(std::move(off));
  Challenge("ROOM1");
  // With the switch at 0 a subscription is not even asked for.
  Finish(PushMessaging::SubscribeTopic(me));
  Challenge("ROOM1");
  // On again: the switch stores 1 first, then subscribes.
  SaveSerial::Instance->SetAllowChallenges(1);
  Finish(PushMessaging::SubscribeTopic(me));
  Challenge("ROOM2");
  ASSERT_TRUE(harness.StepUntilReal([] { return MultiPlayerManagerUI::Instance->joinCode == "ROOM2"; }));
  EXPECT_EQ(Rooms(), (std::vector<std::string>{"ROOM42", "ROOM2"})) << "the challenges sent while off never came";
}

TEST_F(PushMessages, WithTheSwitchOffAtStartNoChallengeArrives) {
  StartScene(0);
  Challenge("ROOM1");
  SaveSerial::Instance->SetAllowChallenges(1);
  Finish(PushMessaging::SubscribeTopic(me));
  Challenge("ROOM2");
  ASSERT_TRUE(harness.StepUntilReal([this] { return Rooms().size() == 1; }));
  EXPECT_EQ(Rooms(), std::vector<std::string>{"ROOM2"});
}

TEST_F(PushMessages, AMessageWithABlankChallengerShowsTheTextAloneAndABrokenOneOnlyLogs) {
  StartScene(1);
  PushMessaging& push = *PushMessaging::Instance;
  engine::LogCapture::Clear();
  push.OnMessageReceived(me, {});
  push.OnMessageReceived(me, {{"opponent_id", bea->PlayerId()}});
  push.OnMessageReceived(me, {{"room_id", "R"}, {"opponent_id", "no-such-player"}});
  ASSERT_TRUE(harness.StepUntilReal([] { return LinesWith("no invitation shown") == 2; }))
      << "the empty message is ignored without a line";
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "the challenger no-such-player has no profile"));
  EXPECT_FALSE(MultiPlayerManagerUI::Instance->panel->activeSelf());

  push.OnMessageReceived(me, {{"room_id", "R"}, {"opponent_id", ""}});
  ASSERT_TRUE(harness.StepUntilReal([this] { return PopupShows(kChallenged); }));
  EXPECT_EQ(MultiPlayerManagerUI::Instance->joinCode, "R");
}

TEST_F(PushMessages, AStreamThatTheServicesEndIsOpenedAgain) {
  StartScene(1);
  std::atomic<int> ended = 0;  // endings of the game's stream that the services made
  platform::ServicesEventHandlers game;
  game.ended = [&ended](const std::string& reason) {
    if (!reason.empty()) ++ended;
  };
  int watching = SocialEventStream::Listen(std::move(game));

  // A second stream of the same player makes the services end the game's.
  platform::ServicesEventHandlers rivalHandlers;
  rivalHandlers.opened = [](const std::string&) {};
  rivalHandlers.ended = [](const std::string&) {};
  platform::ServicesEventStream rival(SocialServices::Auth()->connection(), rivalHandlers);
  rival.Start();
  ASSERT_TRUE(harness.StepUntilReal([&ended] { return ended > 0; }));
  rival.Stop();
  SocialEventStream::Unlisten(watching);

  // Challenges reach the player again once the game has opened its stream anew.
  ASSERT_TRUE(harness.StepUntilReal(
      [this] {
        Challenge("ROOM7");
        harness.StepSeconds(0.2);
        return !Rooms().empty();
      },
      std::chrono::seconds(20)));
  ASSERT_TRUE(harness.StepUntilReal([] { return MultiPlayerManagerUI::Instance->joinCode == "ROOM7"; }));
}

}  // namespace
