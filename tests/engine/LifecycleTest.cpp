/*
 * Checks the order and timing of component hooks and how transforms follow their parents. Recorder
 * components append each hook they receive to a shared list through g_calls, which the
 * LifecycleTest fixture points at its own vector; a test changes the world, steps the harness and
 * compares the list. Calls are usually cleared after a first step, so that Awake, OnEnable and
 * Start do not mix with the hooks under test. The hierarchy tests use no recorder and compare
 * positions, partly against values computed afresh from the local transforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;  // hook calls of the current test, in order

// Records every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override {
    if (recordFixed) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 public:
  bool recordFixed = false;  // FixedUpdate is noisy: only the fixed-step test wants it

 private:
  // Does nothing while g_calls is null, so a hook that runs after TearDown, such as while the
  // harness is being destroyed, writes nowhere.
  void Note(const char* hook) {
    if (g_calls) g_calls->push_back(tag_ + "." + hook);
  }
  std::string tag_;
};

// Reads a sibling in Awake: it must already exist.
class NeedsSibling : public Component {
 public:
  void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
  bool sawSibling = false;
};

// Owns the list that the recorders write to. It is declared before the harness and so is destroyed
// after it, and SetUp connects it before the test body adds its first recorder.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  wgtest::Harness h;

  // Keeps the calls that end with the given text, in order. "Update" would match "a.FixedUpdate"
  // as well as "a.Update"; pass ".Update" to get the second alone.
  std::vector<std::string> Only(const std::string& hook) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.size() > hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0) out.push_back(c);
    return out;
  }
};

// Instantiate holds back the hooks until the template function has added its components, then runs
// every Awake before the first OnEnable. Start waits for the first frame and comes before any
// Update there; the second frame has no Start.
TEST_F(LifecycleTest, TemplateAwakensAllComponentsBeforeAnyOnEnableAndStartsBeforeUpdate) {
  ObjectTemplate t("unit", [](GameObject& root) {
    root.AddComponent<Recorder>("a");
    root.AddComponent<Recorder>("b");
    root.AddComponent<NeedsSibling>();
  });
  GameObject* o = t.Instantiate({1, 2, 0});
  EXPECT_TRUE(o->GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

// The order is that of adding components, not of creating their objects: "second" exists before
// "third" but gets its recorder later, so 3 comes before 2.
TEST_F(LifecycleTest, SceneComponentsRunInCreationOrder) {
  h.LoadScene([](World& w) {
    w.CreateObject("first")->AddComponent<Recorder>("1");
    GameObject* second = w.CreateObject("second");
    w.CreateObject("third")->AddComponent<Recorder>("3");
    second->AddComponent<Recorder>("2");
  });
  h.Step();
  EXPECT_EQ(Only("Awake"), (std::vector<std::string>{"1.Awake", "3.Awake", "2.Awake"}));
  EXPECT_EQ(Only("Update"), (std::vector<std::string>{"1.Update", "3.Update", "2.Update"}));
}

// The child's own flag stays true while its parent hides it, which is why it comes back without
// being activated itself. Coming back brings OnEnable but neither Awake nor Start again.
TEST_F(LifecycleTest, DeactivatingHidesChildrenAndStopsTheirFrames) {
  GameObject* parent = h.world().CreateObject("parent");
  GameObject* child = h.world().CreateObject("child", parent);
  child->AddComponent<Recorder>("c");
  h.Step();
  calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  calls.clear();
  parent->SetActive(true);
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable", "c.Update"}));
}

// The object is switched off before the component is added; otherwise Awake would not have to wait
// for the activation.
TEST_F(LifecycleTest, ComponentBuiltInactiveAwakensOnFirstActivation) {
  GameObject* o = h.world().CreateObject("hidden");
  o->SetActive(false);
  o->AddComponent<Recorder>("x");
  h.Step();
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.Update"}));
}

TEST_F(LifecycleTest, DisablingOneComponentLeavesTheOthersRunning) {
  GameObject* o = h.world().CreateObject("o");
  auto* a = o->AddComponent<Recorder>("a");
  o->AddComponent<Recorder>("b");
  h.Step();
  calls.clear();
  a->SetEnabled(false);
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "b.Update"}));
}

// The destroyed objects still get their Update in the current frame. After that OnDisable runs
// from parent to child and OnDestroy from child to parent, so a child is destroyed while its
// parent has yet to hear its own OnDestroy.
TEST_F(LifecycleTest, DestroyRunsHooksAtTheEndOfTheFrameAndExpiresHandles) {
  GameObject* parent = h.world().CreateObject("parent");
  parent->AddComponent<Recorder>("p");
  GameObject* child = h.world().CreateObject("child", parent);
  child->AddComponent<Recorder>("c");
  Handle<GameObject> hp(parent), hc(child);
  h.Step();
  calls.clear();
  Destroy(parent);
  EXPECT_TRUE(hp) << "destruction waits for the end of the frame";
  h.Step();
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "c.OnDestroy",
                                             "p.OnDestroy"}));
  EXPECT_EQ(h.world().FindObject("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
  GameObject* o = h.world().CreateObject("fx");
  Handle<GameObject> ho(o);
  Destroy(o, 1.0f);
  h.StepSeconds(0.9);
  EXPECT_TRUE(ho);
  Time::SetTimeScale(0.0f);
  h.StepSeconds(5.0);
  EXPECT_TRUE(ho) << "no game time passes at time scale 0";
  Time::SetTimeScale(2.0f);
  // 0.9 s have been counted and the five seconds at scale 0 added nothing, so 0.1 s is left, which
  // 0.133 s covers.
  h.Step(4);  // 4 frames of 1/60 s at double speed: 0.133 game seconds
  EXPECT_FALSE(ho);
}

// The second component is disabled, yet it hears pause, resume and quit just as the enabled one
// does.
TEST_F(LifecycleTest, PauseAndQuitReachEveryComponent) {
  GameObject* o = h.world().CreateObject("o");
  o->AddComponent<Recorder>("a");
  GameObject* hidden = h.world().CreateObject("hidden");
  hidden->AddComponent<Recorder>("b")->SetEnabled(false);
  h.Step();
  calls.clear();
  h.Pause();
  h.Resume();
  h.Quit();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Pause(true)", "b.Pause(true)", "a.Pause(false)", "b.Pause(false)",
                                             "a.Quit", "b.Quit"}));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  h.world().CreateObject("o")->AddComponent<Recorder>("a")->recordFixed = true;
  h.Step();  // Start
  calls.clear();
  Time::SetFixedDeltaTime(0.02f);
  h.StepSeconds(1.0);
  // One second holds 1 / 0.02 = 50 fixed steps. The tolerance of one allows for rounding when the
  // sixtieths of a second are added up.
  EXPECT_NEAR(static_cast<double>(Only("FixedUpdate").size()), 50.0, 1.0);
  calls.clear();
  Time::SetTimeScale(0.0f);
  h.StepSeconds(1.0);
  EXPECT_TRUE(Only("FixedUpdate").empty());
}

TEST(HierarchyTest, FindByNameAndPathAndTransformsFollowParents) {
  wgtest::Harness h;
  World& w = h.world();
  GameObject* root = w.CreateObject("rig");
  GameObject* slot = w.CreateObject("weaponSlot", root);
  GameObject* muzzle = w.CreateObject("MUZZLE", slot);
  // Find follows a path from one child to the next, whereas FindInDescendants finds a name below
  // the direct children too.
  EXPECT_EQ(root->Find("weaponSlot/MUZZLE"), muzzle);
  EXPECT_EQ(root->Find("missing"), nullptr);
  EXPECT_EQ(root->FindInDescendants("MUZZLE"), muzzle);

  root->transform().SetPosition({10, 0, 0});
  root->transform().SetLocalScale({-1, 1, 1});
  slot->transform().SetLocalPosition({2, 1, 0});
  // The parent's scale applies to the child's offset before the parent's position is added: 10 + 2
  // x -1 = 8, while y stays 1.
  EXPECT_EQ(slot->transform().position(), Vec3(8, 1, 0)) << "a negative x scale flips the children";
  root->transform().SetLocalScale({1, 1, 1});
  root->transform().SetRotation(90);
  // With the scale back at 1, a quarter turn takes the offset (2, 1) to (-1, 2), and adding (10,
  // 0) gives (9, 2).
  Vec3 p = slot->transform().position();
  EXPECT_NEAR(p.x, 9.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);

  // True keeps the world position, so the slot stays at (9, 2) although it no longer has a parent
  // to add to.
  slot->SetParent(nullptr, true);
  Vec3 q = slot->transform().position();
  EXPECT_NEAR(q.x, 9.0f, 1e-4f);
  EXPECT_NEAR(q.y, 2.0f, 1e-4f);
  EXPECT_EQ(root->childCount(), 0u);
}

}  // namespace

namespace {

/// The world turn, scale and position of `o` worked out afresh through every parent, as a
/// reference: turns add up, scales multiply, and a child's place is its parent's place plus its
/// own scaled and turned.
float WalkedRotation(const GameObject& o) {
  return (o.parent() ? WalkedRotation(*o.parent()) : 0.0f) + o.transform().localRotation();
}
// Scales multiply axis by axis up the chain; the turns in between are left out of the product.
Vec3 WalkedScale(const GameObject& o) {
  const Vec3 s = o.transform().localScale();
  if (!o.parent()) return s;
  const Vec3 up = WalkedScale(*o.parent());
  return {up.x * s.x, up.y * s.y, up.z * s.z};
}
// The parent's scale comes first, then its turn, then its position; swapping the first two gives
// another result when x and y scale differently. Depth is scaled but not turned. With an unscaled,
// unturned parent at (4, -1, 0), a local (1, 2, 3) lands at (5, 1, 3).
Vec3 WalkedPosition(const GameObject& o) {
  const Vec3 p = o.transform().localPosition();
  if (!o.parent()) return p;
  const Vec3 at = WalkedPosition(*o.parent());
  const Vec3 s = WalkedScale(*o.parent());
  const Vec2 v = Rotate({p.x * s.x, p.y * s.y}, WalkedRotation(*o.parent()));
  return {at.x + v.x, at.y + v.y, at.z + p.z * s.z};
}

}  // namespace

// Sets up a parent that has moved while its children's positions were not read, then lets one
// child count its moves. The next parent move must reach that counter even though the child's kept
// position was already out of date. Both ways of getting there are tried: starting to count under
// the parent, and being moved under it while counting.
TEST(HierarchyTest, AChildThatCountsItsMovesHearsItsParentMoveAlsoWhenNobodyReadItSince) {
  struct Case {
    const char* how;  // how the child comes to count under the parent
    bool reparent;    // it comes under the parent while counting, else it starts counting there
  };
  for (const Case& c : {Case{"starts counting", false}, Case{"comes under the parent counting", true}}) {
    SCOPED_TRACE(c.how);
    wgtest::Harness h;
    World& w = h.world();
    GameObject* top = w.CreateObject("top");
    GameObject* other = w.CreateObject("other");
    GameObject* tip = w.CreateObject("tip", c.reparent ? other : top);
    GameObject* still = w.CreateObject("still", top);  // a child that counts nothing and is never read
    // The positions are read for the effect of reading, not for the value: the children start out
    // up to date, so the moves below are what makes them stale.
    static_cast<void>(tip->transform().position());
    static_cast<void>(still->transform().position());
    // The parent moves twice, read between: its children stay unread.
    top->transform().SetPosition({1, 0, 0});
    static_cast<void>(top->transform().position());
    top->transform().SetPosition({2, 0, 0});
    auto moves = std::make_shared<unsigned>(0);
    tip->transform().CountMovesIn(moves);
    if (c.reparent) tip->SetParent(top, false);
    // Taken after the reparenting, so whatever that step adds to the counter is left out of the
    // comparison.
    const unsigned before = *moves;
    static_cast<void>(top->transform().position());
    top->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(*moves, before + 1);
    EXPECT_FLOAT_EQ(tip->transform().position().x, 3.0f);
  }
}

// Applies a chain of changes to a three-level hierarchy and, after each one, compares the tip's
// position with WalkedPosition and its move counter with the expected answer. The counter stands
// for x and y only, so a change of depth or of the tip's own turn must leave it alone.
TEST(HierarchyTest, AKeptWorldPositionFollowsEveryChangeAboveIt) {
  wgtest::Harness h;
  World& w = h.world();
  GameObject* top = w.CreateObject("top");
  GameObject* mid = w.CreateObject("mid", top);
  GameObject* tip = w.CreateObject("tip", mid);
  GameObject* other = w.CreateObject("other");
  mid->transform().SetLocalPosition({1, 2, 3});
  tip->transform().SetLocalPosition({0.5f, -1, 1});
  auto moves = std::make_shared<unsigned>(0);
  tip->transform().CountMovesIn(moves);
  struct Step {
    const char* change;
    std::function<void()> apply;
    bool moves;  // the tip's world x or y changes
  };
  // The steps build on one another, so their order is part of the test: the old parent's move
  // counts for nothing only because the middle has just left it. The last step expects a count
  // even though the middle itself keeps its place.
  const Step steps[] = {
      {"the top moves", [&] { top->transform().SetPosition({4, -1, 0}); }, true},
      {"the middle turns", [&] { mid->transform().SetLocalRotation(30); }, true},
      {"the top scales", [&] { top->transform().SetLocalScale({-2, 0.5f, 1}); }, true},
      {"the tip's own depth", [&] { tip->transform().SetLocalPosition({0.5f, -1, 7}); }, false},
      {"the tip's own turn", [&] { tip->transform().SetLocalRotation(45); }, false},
      {"the tip's depth, then the top moves before the tip is read again",
       [&] {
         // The depth change alone must not count, but it does change the kept position; the
         // parent's move right after it must still be counted without a read in between.
         tip->transform().SetLocalPosition({0.5f, -1, 8});
         top->transform().SetPosition({-3, 2, 0});
       },
       true},
      {"the middle goes under another parent", [&] { mid->SetParent(other, false); }, true},
      {"the new parent moves", [&] { other->transform().SetPosition({10, 10, 0}); }, true},
      {"the old parent moves", [&] { top->transform().SetPosition({0, 0, 0}); }, false},
      {"the middle comes back keeping its place", [&] { mid->SetParent(top, true); }, true},
  };
  for (const Step& s : steps) {
    const unsigned before = *moves;
    // Besides giving the message its old position, this read brings the kept value up to date
    // before the change is applied.
    const Vec3 was = tip->transform().position();
    s.apply();
    const Vec3 now = tip->transform().position();
    // Worked out from local values alone, so it cannot share a mistake in what the transforms keep
    // between reads.
    const Vec3 walked = WalkedPosition(*tip);
    EXPECT_NEAR(now.x, walked.x, 1e-4f) << s.change;
    EXPECT_NEAR(now.y, walked.y, 1e-4f) << s.change;
    EXPECT_NEAR(now.z, walked.z, 1e-4f) << s.change;
    EXPECT_EQ(*moves != before, s.moves) << s.change << " (was at " << was.x << ", " << was.y << ")";
  }
}

namespace {

// Has no Update of its own: the world stops asking it, and it still hears its end.
class Quiet : public Component {
 public:
  void OnDestroy() override {
    if (g_calls) g_calls->push_back("quiet.OnDestroy");
  }
};

}  // namespace

TEST_F(LifecycleTest, DestroyingSomeLeavesEveryOtherObjectsHooksInTheirOrder) {
  // Ten objects; then one goes, one loses a component, most of the rest go at once, which closes
  // the world's gaps, and one more goes; the survivors and a newcomer keep their hooks in
  // creation order.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 10; ++i) {
    objects.push_back(h.world().CreateObject("o" + std::to_string(i)));
    objects.back()->AddComponent<Recorder>(std::to_string(i));
  }
  objects[4]->AddComponent<Quiet>();
  // Added after the ten first recorders, so it updates last although its object is the seventh.
  Recorder* second = objects[6]->AddComponent<Recorder>("6b");
  h.Step(2);
  struct Step {
    const char* what;
    std::function<void()> destroy;
    std::vector<std::string> updates;  // the Update calls of the frame after, in creation order
  };
  // Each entry starts from what the previous one left. The third removes six of the nine remaining
  // objects at once, leaving 3, 6 and 8.
  const Step steps[] = {
      {"one object", [&] { Destroy(objects[2]); }, {"0", "1", "3", "4", "5", "6", "7", "8", "9", "6b"}},
      {"one component", [&] { h.world().Destroy(second); }, {"0", "1", "3", "4", "5", "6", "7", "8", "9"}},
      {"most of the rest",
       [&] {
         for (int i : {0, 1, 4, 5, 7, 9}) Destroy(objects[static_cast<std::size_t>(i)]);
       },
       {"3", "6", "8"}},
      {"one more once the gaps are closed, and a newcomer",
       [&] {
         Destroy(objects[3]);
         h.world().CreateObject("new")->AddComponent<Recorder>("new");
       },
       {"6", "8", "new"}},
  };
  // Two frames are needed for each step. The first still updates the doomed objects and destroys
  // them at its end, so its calls are thrown away; the second shows the survivors alone and proves
  // that no OnDestroy comes late or twice.
  for (const Step& s : steps) {
    s.destroy();
    h.Step();  // the destruction happens at the end of this frame
    calls.clear();
    h.Step();
    std::vector<std::string> updates;
    // Cuts the 7 characters of ".Update" to leave the tag.
    for (const std::string& c : Only(".Update")) updates.push_back(c.substr(0, c.size() - 7));
    EXPECT_EQ(updates, s.updates) << s.what;
    EXPECT_TRUE(Only(".OnDestroy").empty()) << s.what;
  }
  // The vector still holds plain pointers to destroyed objects, so only the survivors' entries may
  // be used here.
  for (int i : {6, 8}) EXPECT_TRUE(Handle<GameObject>(objects[static_cast<std::size_t>(i)])) << i;
  EXPECT_EQ(h.world().FindObject("o8"), objects[8]);
  // The recorders of 6, 8 and the newcomer; 6b was destroyed as a component while its object lived
  // on.
  EXPECT_EQ(h.world().FindObjectsOfType<Recorder>().size(), 3u);
}

// The removed object has two components, and their OnDestroy hooks run in the order they were
// added. Quiet records no OnDisable because it does not override that hook. The neighbours on both
// sides go on updating in the second frame.
TEST_F(LifecycleTest, ADestroyedObjectsHooksRunOnceAndOnlyItsOwn) {
  GameObject* a = h.world().CreateObject("a");
  a->AddComponent<Recorder>("a");
  GameObject* b = h.world().CreateObject("b");
  b->AddComponent<Recorder>("b");
  b->AddComponent<Quiet>();
  GameObject* c = h.world().CreateObject("c");
  c->AddComponent<Recorder>("c");
  h.Step(2);
  calls.clear();
  Destroy(b);
  h.Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy",
                                             "quiet.OnDestroy", "a.Update", "c.Update"}));
}

// Reparenting changes visibility at once, before any frame runs, and it reaches the child of the
// moved object too. Detaching undoes it, since neither object's own flag was ever changed.
TEST_F(LifecycleTest, AnObjectMovedUnderAHiddenParentIsHiddenWithItsChildren) {
  GameObject* hidden = h.world().CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* moved = h.world().CreateObject("moved");
  moved->AddComponent<Recorder>("m");
  GameObject* child = h.world().CreateObject("child", moved);
  child->AddComponent<Recorder>("c");
  h.Step();
  moved->SetParent(hidden);
  EXPECT_FALSE(moved->activeInHierarchy());
  EXPECT_FALSE(child->activeInHierarchy());
  calls.clear();
  h.Step();
  EXPECT_TRUE(Only(".Update").empty());
  moved->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  calls.clear();
  h.Step();
  EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"m.Update", "c.Update"}));
}
