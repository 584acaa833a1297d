/*
 * Tests friends, presence, push topics and challenges with real clients against a running server.
 * Each Player is a signed-in installation whose event stream writes what it hears as text lines
 * into an EventLog. A test acts through one player's clients, waits for the matching line in
 * another player's log, and only then reads lists or compares what came before. Waiting for a line
 * is what orders the steps, since events arrive on their own time. The last fixture allows a
 * single stream, to show what happens to the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ChallengeClient.h"
#include "platform/FriendsClient.h"
#include "platform/PushClient.h"
#include "platform/ServicesEventStream.h"
#include "server/LogCapture.h"
#include "server/ServerFixture.h"

namespace {

using platform::FriendAvailability;
using platform::FriendRelationship;
using Type = platform::FriendRelationship::Type;
using wgtest::ServerFixture;
using wgtest::TempFolder;

// The events one client's stream delivered, as "<event> <detail>" lines, with a wait for a line.
class EventLog {
 public:
  // Called from the event stream's handlers while the test may be blocked in WaitFor. The lock
  // ends before the notification, so a woken waiter does not run straight into a held mutex.
  void Add(std::string line) {
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
    }
    changed_.notify_all();
  }
  // Waits until `line` arrived; the lines up to and including it.
  std::vector<std::string> WaitFor(const std::string& line) {
    std::unique_lock lock(mutex_);
    // The whole log is searched, so a line that came before the call counts as well. Lines are
    // never removed: waiting a second time for the same text returns at once with its first
    // occurrence.
    bool found = changed_.wait_for(lock, std::chrono::seconds(10), [&] {
      for (const auto& l : lines_)
        if (l == line) return true;
      return false;
    });
    // Not a fatal assertion, because the function returns a value. After a timeout the caller gets
    // every line so far.
    EXPECT_TRUE(found) << "no event \"" << line << "\"";
    std::vector<std::string> upTo;
    for (const auto& l : lines_) {
      upTo.push_back(l);
      if (l == line) break;
    }
    return upTo;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

const char* TypeName(Type type) {
  switch (type) {
    case Type::Friend: return "friend";
    case Type::IncomingRequest: return "incomingRequest";
    case Type::OutgoingRequest: return "outgoingRequest";
    case Type::Block: return "block";
  }
  // Reached only by a value outside the enumerators handled above.
  return "?";
}

// One signed-in game with its friends, push and challenge clients and its open event stream.
struct Player {
  // The id and the clients are taken from auth, which is therefore declared first. The handlers
  // hold this pointer, so a Player must not move once built.
  Player(std::unique_ptr<platform::ServicesAuth> signedIn, int relayPort)
      : auth(std::move(signedIn)),
        id(auth->PlayerId()),
        friends(auth->connection()),
        push(auth->connection()),
        challenges(auth->connection(), "127.0.0.1", relayPort) {
    // Every event is flattened to one line so that tests can wait by plain equality. The JSON is
    // dumped with its keys sorted, which is why opponent_id comes before room_id in the expected
    // texts.
    platform::ServicesEventHandlers handlers;
    handlers.opened = [this](const std::string& player) { events.Add("opened " + player); };
    handlers.relationshipAdded = [this](const FriendRelationship& r) {
      events.Add(std::string("added ") + TypeName(r.type) + " " + r.memberId);
    };
    handlers.relationshipDeleted = [this](const FriendRelationship& r) {
      events.Add(std::string("deleted ") + TypeName(r.type) + " " + r.memberId);
    };
    handlers.presenceUpdated = [this](const std::string& member, const platform::FriendPresence& p) {
      events.Add("presence " + member + " " + platform::FriendsClient::AvailabilityName(p.availability) + " " +
                 p.activity.dump());
    };
    handlers.messageReceived = [this](const std::string& from, const nlohmann::json& m) {
      events.Add("message " + from + " " + m.dump());
    };
    handlers.pushMessage = [this](const std::string& topic, const std::map<std::string, std::string>& data) {
      events.Add("push " + topic + " " + nlohmann::json(data).dump());
    };
    handlers.ended = [](const std::string&) {};
    stream = std::make_unique<platform::ServicesEventStream>(auth->connection(), std::move(handlers));
    stream->Start();
    // The stream is known to be open only when this line arrives. Without the wait, an event
    // caused by the test's next step could be missed.
    events.WaitFor("opened " + id);
  }

  std::unique_ptr<platform::ServicesAuth> auth;
  std::string id;
  platform::FriendsClient friends;
  platform::PushClient push;
  platform::ChallengeClient challenges;
  EventLog events;
  // Declared last and so destroyed first, while the log that its handlers write to still exists.
  std::unique_ptr<platform::ServicesEventStream> stream;
};

class Social : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // Must be set after the base has filled in its options and before Start builds the server from
    // them.
    options.eventKeepAlive = std::chrono::milliseconds(50);  // a closed stream is noticed at once
    Start();
  }
  std::unique_ptr<Player> Join() {
    // A credential lives in its folder, so each player needs a new one. The fixture owns the
    // folders, and they outlive the players held by the test body.
    folders_.push_back(std::make_unique<TempFolder>());
    return std::make_unique<Player>(SignedIn(*folders_.back()), server->notificationPort());
  }

 private:
  std::vector<std::unique_ptr<TempFolder>> folders_;  // the installations' folders
};

std::vector<std::string> Members(const std::vector<FriendRelationship>& list) {
  std::vector<std::string> ids;
  for (const auto& r : list) ids.push_back(r.memberId);
  return ids;
}

TEST_F(Social, APlayerWhoHadAskedAlreadyBecomesAFriendAndEachStreamHearsOfIt) {
  auto alice = Join();
  auto bob = Join();

  auto asked = alice->friends.AddFriend(bob->id);
  ASSERT_TRUE(asked);
  // The same relationship has a type for each side: outgoing for alice who asked, incoming for
  // bob.
  EXPECT_EQ(asked->type, Type::OutgoingRequest);
  bob->events.WaitFor("added incomingRequest " + alice->id);
  auto bobsLists = bob->friends.Relationships();
  ASSERT_TRUE(bobsLists);
  EXPECT_EQ(Members(bobsLists->incomingRequests), std::vector<std::string>{alice->id});

  // Adding someone who has already asked accepts the request, so no separate accept call is made.
  auto made = bob->friends.AddFriend(alice->id);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->type, Type::Friend);
  alice->events.WaitFor("added friend " + bob->id);
  auto alicesLists = alice->friends.Relationships();
  ASSERT_TRUE(alicesLists);
  EXPECT_EQ(Members(alicesLists->friends), std::vector<std::string>{bob->id});
  // The request has turned into the friendship and must not stay listed beside it.
  EXPECT_TRUE(alicesLists->outgoingRequests.empty());

  ASSERT_TRUE(alice->friends.SendMessage(bob->id, {{"text", "hello"}}).ok);
  bob->events.WaitFor("message " + alice->id + " {\"text\":\"hello\"}");
  ASSERT_TRUE(alice->friends.DeleteFriend(bob->id).ok);
  bob->events.WaitFor("deleted friend " + alice->id);
  EXPECT_TRUE(bob->friends.Relationships()->friends.empty());
}

TEST_F(Social, BlockedPlayersAreListedOnlyAsBlockedAndRequestsCanBeWithdrawn) {
  auto alice = Join();
  auto bob = Join();
  auto carol = Join();
  // Sets the scene: alice and bob become friends, while carol's request stays open. Her request
  // must survive the block on bob.
  alice->friends.AddFriend(bob->id);
  bob->friends.AddFriend(alice->id);
  carol->friends.AddFriend(alice->id);

  ASSERT_TRUE(alice->friends.AddBlock(bob->id).ok);
  auto lists = alice->friends.Relationships();
  ASSERT_TRUE(lists);
  EXPECT_TRUE(lists->friends.empty());
  EXPECT_EQ(Members(lists->blocks), std::vector<std::string>{bob->id});
  EXPECT_EQ(Members(lists->incomingRequests), std::vector<std::string>{carol->id});
  // To bob the block looks like an ended friendship; he learns more only when his new request is
  // refused.
  bob->events.WaitFor("deleted friend " + alice->id);
  platform::ServicesResult refused;
  EXPECT_FALSE(bob->friends.AddFriend(alice->id, &refused));
  EXPECT_EQ(refused.status, 403);

  ASSERT_TRUE(alice->friends.DeleteBlock(bob->id).ok);
  EXPECT_TRUE(alice->friends.Relationships()->blocks.empty());
  ASSERT_TRUE(alice->friends.DeleteRequest(carol->id).ok);  // declines carol's request
  // Each side is told in its own terms, so carol sees her outgoing request disappear.
  carol->events.WaitFor("deleted outgoingRequest " + alice->id);
  EXPECT_TRUE(carol->friends.Relationships()->outgoingRequests.empty());
}

TEST_F(Social, PresenceIsSetByThePlayerOnlyAndReachesTheirFriends) {
  auto alice = Join();
  auto bob = Join();
  alice->friends.AddFriend(bob->id);
  bob->friends.AddFriend(alice->id);

  ASSERT_TRUE(alice->friends.SetPresence(FriendAvailability::Online, {{"Status", "In Friends Menu"}}).ok);
  bob->events.WaitFor("presence " + alice->id + " Online {\"Status\":\"In Friends Menu\"}");
  auto seen = bob->friends.Relationships()->friends.at(0).presence;
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->availability, FriendAvailability::Online);
  EXPECT_FALSE(seen->lastSeen.empty());

  // SetPresence takes no player id, so a presence for somebody else has to be sent as a raw call.
  platform::ServicesResult forged = alice->auth->connection().Call(
      "POST", "/api/presence", {{"playerId", bob->id}, {"availability", "Offline"}, {"activity", nullptr}});
  EXPECT_EQ(forged.status, 403);
  EXPECT_EQ(forged.code, "forbidden");
  // Bob has never set a presence. Unknown rather than Offline shows that the forged value was not
  // stored.
  EXPECT_EQ(alice->friends.Relationships()->friends.at(0).presence->availability, FriendAvailability::Unknown);

  alice->stream->Stop();  // alice's game goes away: her friends see her offline
  // Only the availability changes; the activity alice set last is sent along again.
  bob->events.WaitFor("presence " + alice->id + " Offline {\"Status\":\"In Friends Menu\"}");
}

TEST_F(Social, RequestsWithoutASessionAreRefused) {
  auto alice = Join();
  platform::ServicesConnection anonymous(server->url(), server->certificatePath());
  struct Case {
    const char* method;
    const char* path;
  };
  const Case cases[] = {{"GET", "/api/friends"},           {"POST", "/api/friends/add"},
                        {"POST", "/api/presence"},         {"POST", "/api/push/subscribe"},
                        {"GET", "/api/events"}};
  // The body names a real player, which must not stand in for a session.
  for (const Case& c : cases) {
    platform::ServicesResult result = anonymous.Call(c.method, c.path, nlohmann::json{{"playerId", alice->id}});
    EXPECT_EQ(result.status, 401) << c.path;
  }
  platform::ServicesConnection noSession(server->url(), server->certificatePath());
  // Challenges go to a port of their own, so the check for a session is tested there as well.
  platform::ChallengeClient unsigned_(noSession, "127.0.0.1", server->notificationPort());
  EXPECT_EQ(unsigned_.Send(alice->id, "ROOM", alice->id).status, 401);
}

TEST_F(Social, AChallengeReachesTheFriendsTopicUnchangedAndIsRefusedInAnotherPlayersName) {
  auto alice = Join();
  auto bob = Join();
  auto carol = Join();
  ASSERT_TRUE(bob->push.SubscribeTopic(bob->id).ok);
  // A topic named after a player's id can be subscribed to by that player alone.
  platform::ServicesResult stolen = carol->push.SubscribeTopic(bob->id);
  EXPECT_EQ(stolen.status, 403);

  // The server logs in this same process, so the capture has to be in place before the forged
  // challenge is sent.
  wgtest::LogCapture log;
  platform::ServicesResult forged = carol->challenges.Send(bob->id, "ROOM1", alice->id);
  EXPECT_EQ(forged.status, 403);
  EXPECT_EQ(forged.code, "forbidden");
  EXPECT_NE(forged.error.find("sender's own name"), std::string::npos) << forged.error;
  const std::string logged = log.text();
  EXPECT_NE(logged.find("player " + carol->id + " sent a challenge in the name of player " + alice->id),
            std::string::npos)
      << logged;
  // The log may name both players but must not contain the sender's session token.
  EXPECT_EQ(logged.find(carol->auth->connection().Token()), std::string::npos) << logged;
  // The room id holds characters that separate query parameters, which shows whether encoding and
  // decoding match.
  ASSERT_TRUE(alice->challenges.Send(bob->id, "a&b=c d", alice->id).ok);
  std::vector<std::string> got =
      bob->events.WaitFor("push " + bob->id + " {\"opponent_id\":\"" + alice->id + "\",\"room_id\":\"a&b=c d\"}");
  EXPECT_EQ(got.size(), 2u) << "only the opened stream and alice's challenge; carol's was refused";
  // In the address & becomes %26, = becomes %3D and the space becomes %20, not a plus sign.
  const std::string url = alice->challenges.Url(bob->id, "a&b=c d", alice->id);
  EXPECT_NE(url.find(":" + std::to_string(server->notificationPort()) + "/sendnotification/resources?topic=" + bob->id +
                     "&roomid=a%26b%3Dc%20d&opponentid=" + alice->id),
            std::string::npos)
      << url;
}

TEST_F(Social, ATopicMessageReachesEverySubscribedDeviceAndNoOther) {
  auto alice = Join();
  auto bob = Join();
  auto carol = Join();
  auto dave = Join();
  ASSERT_TRUE(bob->push.SubscribeTopic("tournament").ok);
  ASSERT_TRUE(carol->push.SubscribeTopic("tournament").ok);
  ASSERT_TRUE(dave->push.SubscribeTopic("tournament").ok);
  // Dave subscribes and leaves again, which tests that unsubscribing works and not merely that
  // strangers hear nothing.
  ASSERT_TRUE(dave->push.UnsubscribeTopic("tournament").ok);

  ASSERT_TRUE(alice->challenges.Send("tournament", "R7", alice->id).ok);
  const std::string message = "push tournament {\"opponent_id\":\"" + alice->id + "\",\"room_id\":\"R7\"}";
  bob->events.WaitFor(message);
  carol->events.WaitFor(message);
  // A later message to dave arrives after the topic's would have: the topic's never came.
  alice->friends.AddFriend(dave->id);
  std::vector<std::string> daves = dave->events.WaitFor("added incomingRequest " + alice->id);
  // The full list is compared, so a topic message that slipped in between would fail the test.
  EXPECT_EQ(daves, (std::vector<std::string>{"opened " + dave->id, "added incomingRequest " + alice->id}));
}


class SocialLimits : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // One stream for the whole server, so the second player to open one is over the limit.
    options.maxEventStreams = 1;
    Start();
  }
};

TEST_F(SocialLimits, AStreamPastTheLimitIsRefusedAndRequestsGoOn) {
  TempFolder aliceFolder, bobFolder;
  // The constructor returns after the stream has opened, so alice holds the only place before bob
  // tries.
  Player alice(SignedIn(aliceFolder), server->notificationPort());
  // Bob is only signed in and is no Player, whose constructor would wait for an opened line that
  // cannot come.
  auto bob = SignedIn(bobFolder);
  std::mutex mutex;
  std::condition_variable done;
  std::string reason;
  platform::ServicesEventHandlers handlers;
  handlers.ended = [&](const std::string& why) {
    std::lock_guard lock(mutex);
    // The wait below takes an empty reason to mean that nothing has happened yet, so a plain stop
    // needs a text of its own.
    reason = why.empty() ? "stopped" : why;
    done.notify_all();
  };
  // Declared after the mutex, the condition and the reason, which its handler uses by reference,
  // so it is destroyed before them.
  platform::ServicesEventStream refused(bob->connection(), handlers);
  refused.Start();
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return !reason.empty(); }));
  }
  EXPECT_NE(reason.find("HTTP status 503"), std::string::npos) << reason;
  EXPECT_NE(reason.find("too_many_streams"), std::string::npos) << reason;
  // The limit concerns event streams alone: bob's ordinary requests are still served.
  EXPECT_TRUE(platform::FriendsClient(bob->connection()).AddFriend(alice.id));
}

}  // namespace
