/*
 * Checks how Event and Listeners call their handlers: in what order, with which arguments, and
 * what happens when the set of handlers changes while a raise is running. Subscribing returns an
 * id, and that id is what removes the handler later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

using namespace engine;

TEST(EventTest, EveryHandlerGetsSenderAndArgumentInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> got;
  Object* seen = nullptr;
  struct Sender : Object {} sender;
  e.Subscribe([&](Object* s, int v) { seen = s; got.push_back(v); });
  e.Subscribe([&](Object*, int v) { got.push_back(v * 10); });
  e.Raise(&sender, 3);
  EXPECT_EQ(seen, static_cast<Object*>(&sender));
  EXPECT_EQ(got, (std::vector<int>{3, 30}));
  EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(EventTest, UnsubscribeRemovesExactlyThatHandlerAlsoDuringTheRaise) {
  Event<> e;
  std::vector<char> calls;
  // The ids are declared ahead of the handlers and captured by reference, because Subscribe
  // returns an id only after its lambda has been built.
  SubscriptionId b = 0;
  SubscriptionId a = e.Subscribe([&](Object*) {
    calls.push_back('a');
    e.Unsubscribe(b);  // b does not run in this raise
  });
  b = e.Subscribe([&](Object*) { calls.push_back('b'); });
  SubscriptionId self = 0;
  self = e.Subscribe([&](Object*) {
    calls.push_back('c');
    e.Unsubscribe(self);
  });
  e.Raise(nullptr);
  // The first handler asks again to remove b, which is gone by now; that must do no harm.
  e.Raise(nullptr);
  EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'a'}));
  EXPECT_FALSE(e.Unsubscribe(b)) << "already gone";
  EXPECT_TRUE(e.Unsubscribe(a));
  EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, HandlersAddedDuringARaiseRunFromTheNextRaise) {
  Event<bool> e;
  int late = 0;
  e.Subscribe([&](Object*, bool) { e.Subscribe([&](Object*, bool) { ++late; }); });
  e.Raise(nullptr, true);
  EXPECT_EQ(late, 0);
  // This raise runs the handler added by the first one and adds another, which waits in turn, so
  // late is 1 and not 2.
  e.Raise(nullptr, false);
  EXPECT_EQ(late, 1);
}

TEST(ListenersTest, AddRemoveAndInvoke) {
  Listeners<float> l;
  float sum = 0;
  SubscriptionId id = l.AddListener([&](float v) { sum += v; });
  l.AddListener([&](float v) { sum += 2 * v; });
  l.Invoke(1.0f);
  l.RemoveListener(id);
  l.Invoke(1.0f);
  // The first call adds 1 + 2, the second only the 2 of the listener that is left.
  EXPECT_FLOAT_EQ(sum, 5.0f);
  l.RemoveAllListeners();
  EXPECT_EQ(l.ListenerCount(), 0u);
}
