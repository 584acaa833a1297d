/*
 * Checks which controller a static pointer names as several publish themselves from Awake and some
 * are destroyed or switched off. The newest takes the pointer over, and a destroyed one clears it
 * only while it is still the one named.
 */
#include <gtest/gtest.h>

#include "engine/SceneInstance.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A per-scene controller that publishes itself.
class Controller : public Component {
 public:
  static inline Controller* instance = nullptr;
  void Awake() override { PublishInstance(instance, this); }
};

struct SceneInstanceTest : ::testing::Test {
  wgtest::Harness h;
  // The static pointer outlives each test's world, so it is reset for the next test.
  ~SceneInstanceTest() override { Controller::instance = nullptr; }
  Controller* Make() { return h.world().CreateObject("controller")->AddComponent<Controller>(); }
};

TEST_F(SceneInstanceTest, TheNewestIsTheInstanceAndItsDestructionClearsIt) {
  Controller* first = Make();
  EXPECT_EQ(Controller::instance, first);
  Controller* second = Make();
  EXPECT_EQ(Controller::instance, second) << "the most recent wins";
  h.world().DestroyImmediate(&second->gameObject());
  // It does not fall back to the first controller, although that one is still alive.
  EXPECT_EQ(Controller::instance, nullptr);
}

TEST_F(SceneInstanceTest, AnOlderCopyThatGoesLeavesTheNewerInstance) {
  Controller* first = Make();
  Controller* second = Make();
  Destroy(&first->gameObject());
  h.Step();
  EXPECT_EQ(Controller::instance, second);
}

TEST_F(SceneInstanceTest, DisablingKeepsTheInstance) {
  Controller* c = Make();
  c->gameObject().SetActive(false);
  EXPECT_EQ(Controller::instance, c);
}

}  // namespace
