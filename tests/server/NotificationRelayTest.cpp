/*
 * Drives the notification relay directly, without HTTP: a test hands Send a sender's id and a
 * multimap of query parameters, then reads what landed in the hub's event queues through
 * NextEvent. Accepted challenges are judged by the event they leave behind, refused ones by the
 * status in the thrown ApiError. Relay and tests share the fixture's push service, so a
 * subscription made through it decides who hears a Send.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "server/ApiError.h"
#include "server/notify/NotificationRelay.h"

using services::ApiError;
using services::NotificationRelay;

namespace {

using Query = std::multimap<std::string, std::string>;

class NotificationRelayTest : public SocialFixture {
 protected:
  // The base constructor has already created push when this initializer runs, so the pointer can
  // be dereferenced here.
  NotificationRelay relay{*push};
};

TEST_F(NotificationRelayTest, SendsTheChallengeToEverySubscribedDeviceOfTheTopic) {
  auto bob = hub.Open("bob");
  auto carol = hub.Open("carol");
  auto alice = hub.Open("alice");
  push->Subscribe("bob", "news");
  push->Subscribe("carol", "news");
  push->Subscribe("alice", "news");
  push->Unsubscribe("alice", "news");

  // The values are already decoded, so the separators and the percent sign in the room id must
  // come out untouched.
  relay.Send("alice", Query{{"topic", "news"}, {"roomid", "A&B= C%"}, {"opponentid", "alice"}});
  for (auto* stream : {bob.get(), carol.get()}) {
    services::ServerEvent event = NextEvent(*stream);
    EXPECT_EQ(event.name, "pushMessage");
    EXPECT_EQ(event.data["topic"], "news");
    EXPECT_EQ(event.data["data"], (nlohmann::json{{"room_id", "A&B= C%"}, {"opponent_id", "alice"}}));
  }
  // NextEvent does not wait, so an empty name means that nothing is queued for alice.
  EXPECT_TRUE(NextEvent(*alice).name.empty());
}

TEST_F(NotificationRelayTest, RefusesMalformedChallengesAndOnesInAnotherPlayersName) {
  push->Subscribe("bob", "bob");
  auto bob = hub.Open("bob");
  struct Case {
    const char* what;
    Query query;
    int status;
  };
  // Each row spoils one thing in an otherwise valid challenge from alice, so the expected status
  // can be put down to that one fault.
  const Case cases[] = {
      {"in another player's name", {{"topic", "bob"}, {"roomid", "R1"}, {"opponentid", "carol"}}, 403},
      {"no topic", {{"roomid", "R1"}, {"opponentid", "alice"}}, 400},
      {"no room id", {{"topic", "bob"}, {"opponentid", "alice"}}, 400},
      {"no opponent id", {{"topic", "bob"}, {"roomid", "R1"}}, 400},
      {"a key twice", {{"topic", "bob"}, {"topic", "carol"}, {"roomid", "R1"}, {"opponentid", "alice"}}, 400},
      {"an unknown key", {{"topic", "bob"}, {"roomid", "R1"}, {"opponentid", "alice"}, {"x", "1"}}, 400},
      {"an empty topic", {{"topic", ""}, {"roomid", "R1"}, {"opponentid", "alice"}}, 400},
      {"a topic with a slash", {{"topic", "bob/x"}, {"roomid", "R1"}, {"opponentid", "alice"}}, 400},
      {"an empty room id", {{"topic", "bob"}, {"roomid", ""}, {"opponentid", "alice"}}, 400},
      {"a room id with a line break", {{"topic", "bob"}, {"roomid", "R\n1"}, {"opponentid", "alice"}}, 400},
      {"an overlong room id", {{"topic", "bob"}, {"roomid", std::string(65, 'R')}, {"opponentid", "alice"}}, 400},
      {"an opponent id with a line break", {{"topic", "bob"}, {"roomid", "R1"}, {"opponentid", "alice\n"}}, 400},
  };
  for (const Case& c : cases) {
    try {
      relay.Send("alice", c.query);
      ADD_FAILURE() << c.what << " was sent";
    } catch (const ApiError& e) {
      EXPECT_EQ(e.status(), c.status) << c.what;
    }
  }
  // Bob listens on his own topic throughout, so a challenge sent to it before its refusal would be
  // waiting here.
  EXPECT_TRUE(NextEvent(*bob).name.empty());
}

TEST_F(NotificationRelayTest, APlayersTopicIsTheirsAlone) {
  EXPECT_NO_THROW(push->Subscribe("bob", "bob"));
  try {
    push->Subscribe("carol", "bob");
    ADD_FAILURE() << "carol listens on bob's topic";
  } catch (const ApiError& e) {
    EXPECT_EQ(e.status(), 403);
  }
  // The refusal must also leave no trace of carol in the store.
  EXPECT_EQ(store->Subscribers("bob"), std::vector<std::string>{"bob"});
}

}  // namespace
