/*
 * Checks how the hub queues events for a player's stream, replaces streams and shuts down. A
 * timeout of zero makes Next return at once, so a queue can be emptied without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/events/EventHub.h"

using services::EventHub;
using services::ServerEvent;

namespace {

using std::chrono::milliseconds;

TEST(EventHub, AFullQueueDropsItsOldestEvents) {
  // The first limit is the queue length: of the events 0 to 4, a queue of three keeps 2, 3 and 4
  // and counts two as dropped, while Send still returns true.
  EventHub hub(EventHub::Limits{3, 10});
  auto stream = hub.Open("alice");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(hub.Send("alice", ServerEvent{"n", i}));
  std::vector<int> got;
  while (auto event = stream->Next(milliseconds(0))) got.push_back(event->data);
  EXPECT_EQ(got, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(stream->dropped(), 2u);
}

TEST(EventHub, ANewStreamReplacesThePlayersOldOne) {
  EventHub hub(EventHub::Limits{8, 10});
  std::vector<std::string> gone;
  hub.SetDisconnectHandler([&](const std::string& id) { gone.push_back(id); });
  auto first = hub.Open("alice");
  auto second = hub.Open("alice");
  EXPECT_TRUE(first->closed());
  hub.Release(first);  // the old connection ends: the player is still connected
  EXPECT_TRUE(gone.empty());
  EXPECT_TRUE(hub.Connected("alice"));
  hub.Send("alice", ServerEvent{"x", 1});
  EXPECT_TRUE(second->Next(milliseconds(0)).has_value());
  hub.Release(second);
  EXPECT_EQ(gone, std::vector<std::string>{"alice"});
  EXPECT_FALSE(hub.Send("alice", ServerEvent{"x", 2}));
}

TEST(EventHub, RefusesStreamsPastItsLimitAndEndsWaitsAtClose) {
  EventHub hub(EventHub::Limits{8, 2});
  hub.SetDisconnectHandler([](const std::string&) {});
  auto a = hub.Open("a");
  auto b = hub.Open("b");
  EXPECT_EQ(hub.Open("c"), nullptr);
  EXPECT_NE(hub.Open("a"), nullptr);  // a player's own second stream replaces the first

  // CloseAll has to end this wait, or join would block for the full minute. The result is the same
  // if the close comes before the wait.
  std::thread waiter([&] { EXPECT_FALSE(b->Next(std::chrono::minutes(1)).has_value()); });
  hub.CloseAll();
  waiter.join();
  EXPECT_FALSE(hub.Send("b", ServerEvent{"x", 1}));
}

}  // namespace
