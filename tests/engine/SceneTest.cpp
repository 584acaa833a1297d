/*
 * Loads small scenes registered by index and checks what is replaced, what survives and what is
 * reported, then does the same for template instances and for links that last one scene.
 * LoadSceneNow sets up a scene within the call, LoadScene acts at the end of the frame and so
 * needs an h.Step, and LoadSceneAsync returns an operation that advances over frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A long-lived manager: the first copy publishes itself and survives scene loads; a later copy
// destroys its own object.
class TestManager : public Component {
 public:
  static inline TestManager* Instance = nullptr;
  void Awake() override { ClaimLongLivedInstance(Instance, this); }
};

struct SceneTest : ::testing::Test {
  wgtest::Harness h;
  SceneManager& sm = h.world().scenes();
  void SetUp() override {
    sm.Register(0, "Start", [](World& w) {
      // Each load of this scene makes another manager, which is how the second copy comes about.
      w.CreateObject("manager")->AddComponent<TestManager>();
      w.CreateObject("menu");
    });
    sm.Register(1, "Map", [](World& w) { w.CreateObject("map"); });
  }
  // The static pointer would otherwise still name a manager of this test's world in the next test.
  void TearDown() override { TestManager::Instance = nullptr; }
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsSurvivors) {
  sm.LoadSceneNow(0);
  TestManager* first = TestManager::Instance;
  ASSERT_NE(first, nullptr);
  sm.LoadScene(1);
  EXPECT_NE(h.world().FindObject("menu"), nullptr) << "a direct load happens at the end of the frame";
  h.Step();
  EXPECT_EQ(sm.activeIndex(), 1);
  EXPECT_EQ(sm.activeName(), "Map");
  EXPECT_EQ(h.world().FindObject("menu"), nullptr);
  EXPECT_NE(h.world().FindObject("map"), nullptr);
  EXPECT_EQ(TestManager::Instance, first);

  sm.LoadScene(0);  // the start scene again: its second manager removes itself
  // The first step loads the scene; the second leaves time for the extra manager's object to go.
  h.Step(2);
  EXPECT_EQ(TestManager::Instance, first);
  EXPECT_EQ(h.world().FindObjectsOfType<TestManager>().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationThenCompletes) {
  sm.LoadSceneNow(0);
  auto op = sm.LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // Set before the first step, so the load cannot activate the scene by itself.
  op->allowSceneActivation = false;
  float last = op->progress();
  int climbing = 0;
  for (int i = 0; i < 30; ++i) {
    h.Step();
    EXPECT_LE(op->progress(), 0.9f + 1e-6f);
    EXPECT_GE(op->progress(), last);
    // Counts the frames in which progress rose; a single jump to 0.9 would count as one and fail
    // the check below.
    if (op->progress() > last) ++climbing;
    last = op->progress();
  }
  EXPECT_GT(climbing, 2) << "the progress is spread over several frames";
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(sm.activeIndex(), 0);
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(sm.activeIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
  sm.LoadSceneNow(0);
  // The asynchronous load answers with null, while the direct one returns nothing to test, so the
  // log and the unchanged index speak for it.
  EXPECT_EQ(sm.LoadSceneAsync(7), nullptr);
  sm.LoadScene(7);
  h.Step();
  EXPECT_EQ(sm.activeIndex(), 0);
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "Scene 7"));
}

TEST(TemplateTest, EachInstanceIsAFreshTreeAtItsPositionUnderItsParent) {
  wgtest::Harness h;
  ObjectTemplate arrow("arrow", [](GameObject& root) {
    GameObject* tip = root.world().CreateObject("tip", &root);
    tip->transform().SetLocalPosition({1, 0, 0});
  });
  GameObject* field = h.world().CreateObject("field");
  field->transform().SetPosition({100, 0, 0});
  // The position is in world space: 105 under a parent at 100 becomes a local x of 5, and the tip,
  // one further along, is at 106.
  GameObject* a = arrow.Instantiate({105, 2, 0}, 0, field);
  GameObject* b = arrow.Instantiate({0, 0, 0});
  ASSERT_NE(a, b);
  EXPECT_EQ(a->parent(), field);
  EXPECT_EQ(a->transform().localPosition(), Vec3(5, 2, 0));
  EXPECT_EQ(a->Find("tip")->transform().position(), Vec3(106, 2, 0));
  EXPECT_NE(a->Find("tip"), b->Find("tip"));
  EXPECT_FALSE(ObjectTemplate().IsSet());
  // A template without a builder gives null rather than an empty object.
  EXPECT_EQ(ObjectTemplate().Instantiate({0, 0, 0}), nullptr);
}

}  // namespace

namespace {

// What a scene links for its components, as the battle's link tables do.
struct TestLinks {
  // Filled with a stand-by that reports an error and returns 0, since calling an empty
  // std::function would throw.
  TestLinks() : reward(UnsetLink<int(int)>("TestLinks reward")) {}
  std::function<int(int)> reward;
};

int CountErrors(std::string_view text) {
  int n = 0;
  for (const LogLine& line : LogCapture::Lines())
    if (line.level == LogLevel::Error && line.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST_F(SceneTest, WhatOneSceneLinksIsGoneInTheNext) {
  sm.LoadSceneNow(0);
  SceneLocal<TestLinks>().reward = [](int x) { return x * 2; };
  EXPECT_EQ(SceneLocal<TestLinks>().reward(4), 8);

  // The log is not cleared again below, so the final count of 2 is one error for each of the two
  // scenes.
  LogCapture::Clear();
  sm.LoadScene(1);
  h.Step();
  EXPECT_EQ(SceneLocal<TestLinks>().reward(4), 0) << "the map scene starts from the unset link";
  EXPECT_EQ(SceneLocal<TestLinks>().reward(5), 0);
  EXPECT_EQ(CountErrors("TestLinks reward is not linked"), 1) << "an unset link says so once a scene";

  sm.LoadScene(0);
  h.Step();
  // Scene 0 is loaded afresh, so the doubling link set on its first visit does not come back.
  SceneLocal<TestLinks>().reward(1);
  EXPECT_EQ(CountErrors("TestLinks reward is not linked"), 2);
}
