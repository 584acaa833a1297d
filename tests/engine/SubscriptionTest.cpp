/*
 * Checks when event handlers added through a component's subscription lists stop running.
 * `Follower` adds one handler to `whileAlive()` as it wakes and one to `whileEnabled()` as it is
 * enabled, and the handlers count what they hear from `Source`. The fixture builds both objects,
 * and `Raise` fires both events once, so the counters and the source's subscriber counts show
 * which handlers remain after a component is switched off, destroyed or outlives its source. The
 * last test drives a `SubscriptionList` by itself, without a world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A source of events, as a manager is.
class Source : public Component {
 public:
  Event<int> Changed;     // raised by the test
  Listeners<> onClick;    // a widget's listeners
};

// Follows a source: `Changed` while enabled, `onClick` while alive.
class Follower : public Component {
 public:
  Handle<Source> source;  // set before the follower wakes
  int heard = 0;          // Changed raises heard
  int clicks = 0;         // onClick invocations heard
  void Awake() override {
    if (Source* s = source.get()) whileAlive().Add(s->onClick, [this] { ++clicks; });
  }
  void OnEnable() override {
    if (Source* s = source.get()) whileEnabled().Add(s->Changed, [this](Object*, int) { ++heard; });
  }
};

struct SubscriptionTest : ::testing::Test {
  wgtest::Harness h;
  Source* source = h.world().CreateObject("source")->AddComponent<Source>();
  GameObject* parent = h.world().CreateObject("parent");
  GameObject* object = h.world().CreateObject("follower", parent);

  Follower* Follow() {
    // The build bracket holds back waking until `source` is set. Without it `Awake` could find an
    // empty handle, skip its subscription and leave `clicks` at 0.
    h.world().BeginBuild();
    auto* f = object->AddComponent<Follower>();
    f->source = source;
    h.world().EndBuild();
    return f;
  }
  void Raise() {
    source->Changed.Raise(source, 1);
    source->onClick.Invoke();
  }
};

TEST_F(SubscriptionTest, EachWayOfSwitchingOffEndsTheEnabledSubscriptionsAndTheWayBackRenewsThem) {
  struct Case {
    const char* name;
    std::function<void(SubscriptionTest&, Follower&, bool on)> set;
  };
  const Case cases[] = {
      {"component disabled", [](SubscriptionTest&, Follower& f, bool on) { f.SetEnabled(on); }},
      {"object hidden", [](SubscriptionTest& t, Follower&, bool on) { t.object->SetActive(on); }},
      {"parent hidden", [](SubscriptionTest& t, Follower&, bool on) { t.parent->SetActive(on); }},
  };
  // The cases share one source, so each must leave it without subscribers. The setters also switch
  // back on what they switched off, which matters for `parent`, as it is reused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Follower* f = Follow();
    Raise();
    EXPECT_EQ(f->heard, 1);
    c.set(*this, *f, false);
    EXPECT_EQ(source->Changed.SubscriberCount(), 0u);
    Raise();
    EXPECT_EQ(f->heard, 1) << "a switched-off component hears nothing";
    // `onClick` has been invoked twice by now, once before and once after switching off, while
    // `heard` stopped at 1.
    EXPECT_EQ(f->clicks, 2) << "what it follows while alive it still hears";
    c.set(*this, *f, true);
    Raise();
    EXPECT_EQ(f->heard, 2) << "on again, it follows again, once";
    EXPECT_EQ(source->Changed.SubscriberCount(), 1u);
    // The old follower must go before the next case. Its handler would otherwise stay on `Changed`
    // and the next count of 0 would fail.
    h.world().DestroyImmediate(object);
    object = h.world().CreateObject("follower", parent);
  }
}

TEST_F(SubscriptionTest, DestroyingTheFollowerEndsAllItsSubscriptions) {
  struct Case {
    const char* name;
    std::function<void(SubscriptionTest&, Follower&)> destroy;
  };
  const Case cases[] = {
      {"object at the end of the frame", [](SubscriptionTest& t, Follower&) { Destroy(t.object); }},
      {"component at the end of the frame", [](SubscriptionTest& t, Follower& f) { t.h.world().Destroy(&f); }},
      {"parent at once", [](SubscriptionTest& t, Follower&) { t.h.world().DestroyImmediate(t.parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent = h.world().CreateObject("parent");
    object = h.world().CreateObject("follower", parent);
    Follow();
    Follower* f = object->GetComponent<Follower>();
    c.destroy(*this, *f);
    // For the two deferred cases the follower still lives here, so this block is skipped and the
    // counts are checked after the step.
    if (!f->IsAlive()) {  // gone at once, its memory not yet released
      EXPECT_EQ(source->Changed.SubscriberCount(), 0u);
      EXPECT_EQ(source->onClick.ListenerCount(), 0u);
    }
    h.Step();  // the follower's memory is released: a handler left behind would touch it
    EXPECT_EQ(source->Changed.SubscriberCount(), 0u);
    EXPECT_EQ(source->onClick.ListenerCount(), 0u);
    Raise();
  }
}

TEST_F(SubscriptionTest, ASourceDestroyedFirstIsNoFaultWhenTheFollowerGoes) {
  Follower* f = Follow();
  h.world().DestroyImmediate(&source->gameObject());
  h.Step();  // the source's memory, its events with it, is released
  // Ending the enabled subscription must not reach into the released source. Destroying the object
  // below puts the `whileAlive` subscription to the same test.
  f->SetEnabled(false);
  h.world().DestroyImmediate(object);
  h.Step();
  EXPECT_FALSE(LogCapture::Contains(LogLevel::Error, "")) << "nothing to report";
}

TEST_F(SubscriptionTest, ASubscriptionWhileDisabledIsRefusedWithAnError) {
  Follower* f = Follow();
  f->SetEnabled(false);
  // The handler uses the same counter as the one from `OnEnable`. Had it been kept or revived on
  // enabling, one raise would bring `heard` to 2.
  f->whileEnabled().Add(source->Changed, [f](Object*, int) { ++f->heard; });
  EXPECT_EQ(source->Changed.SubscriberCount(), 0u);
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "subscription was refused"));
  f->SetEnabled(true);
  Raise();
  EXPECT_EQ(f->heard, 1) << "only the subscription of OnEnable";
}

TEST(SubscriptionListTest, UndoesNewestFirstAndOnlyForSourcesThatLive) {
  std::string undone;
  auto gone = std::make_shared<int>(0);
  auto lives = std::make_shared<int>(0);
  SubscriptionList list;
  list.Add(lives, [&] { undone += "a"; });
  list.Add(gone, [&] { undone += "b"; });
  list.AddForever([&] { undone += "c"; });
  // This drops the sole owner outside the list, so the undo step "b" belongs to a source that is
  // gone. Clearing then runs "c", which has no source to check, skips "b" and ends with "a".
  gone.reset();
  list.Clear();
  EXPECT_EQ(undone, "ca");
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
