/*
 * Steps a small world at one fixed step per frame, then checks where bodies end up and which
 * trigger hooks their objects heard. Body and Box build the objects, TriggerLog records the hooks
 * of the object it is added to, and the tests read transforms, velocities or the log after h.Step.
 * Most effects need that step to show; disabling a collider and switching an object off are also
 * checked straight after the call. At 0.02 s a frame, 50 steps are one second.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Records the trigger hooks of its object as "<Hook>:<other object's name>".
class TriggerLog : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { Note("Enter:", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("Stay:", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("Exit:", other); }
  void Note(const char* hook, Collider2D& other) {
    // Box2D refuses to create or destroy bodies while its world is locked, so a hook that destroys
    // its object, as below, depends on this.
    EXPECT_FALSE(world().physics().b2().IsLocked()) << "hooks never run inside Box2D's step";
    log.push_back(hook + other.gameObject().name());
    // The std::string makes this compare text; two plain char pointers would compare addresses.
    if (destroyOnEnter && hook == std::string("Enter:")) Destroy(&gameObject());
  }
  bool destroyOnEnter = false;  // an arrow that goes when it hits
  // The hooks without repeated Stay lines: "Enter, Stay, Exit" for one visit.
  std::vector<std::string> Collapsed() const {
    // Equal neighbours of any kind merge, a doubled Enter as well, so tests that need exactly one
    // visit also use Count, which reads the raw log.
    std::vector<std::string> out;
    for (const auto& l : log)
      if (out.empty() || out.back() != l) out.push_back(l);
    return out;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  std::vector<std::string> log;
};

class PhysicsTest : public ::testing::Test {
 protected:
  wgtest::Harness h{1.0f / 50.0f};  // one fixed step of 0.02 s per frame

  // The position is set before the body is added, so no jump of the object is left for the first
  // step to carry over to the body.
  GameObject* Body(const char* name, Vec2 at, RigidbodyType2D type, float gravityScale = 1.0f) {
    GameObject* o = h.world().CreateObject(name);
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return o;
  }
  // Works on an object with or without a Rigidbody2D; without one the collider is static.
  BoxCollider2D* Box(GameObject* o, Vec2 size, bool trigger) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
  }
};

TEST_F(PhysicsTest, GravityIsReadableAndABodyFallsWithItsTransformFollowing) {
  EXPECT_EQ(Physics2D::gravity(), Vec2(0.0f, -9.81f));
  GameObject* o = Body("crate", {3, 10}, RigidbodyType2D::Dynamic);
  Box(o, {1, 1}, false);
  h.Step(50);  // one second
  Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  // Box2D adds gravity to the velocity before it moves the body, so 50 steps fall 9.81 * 0.0004 *
  // (50 * 51 / 2), about 5.0, rather than the exact 4.905. The tolerance covers both.
  EXPECT_NEAR(p.y, 10.0f - 5.0f, 0.15f) << "about g t^2 / 2 in one second";
  EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.05f);

  Physics2D::SetGravity({0, 0});
  EXPECT_EQ(Physics2D::gravity(), Vec2(0.0f, 0.0f));
  // Without gravity the body would still keep the speed it gained in the first second, so that has
  // to be cleared too.
  o->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  float y = o->transform().position().y;
  h.Step(10);
  EXPECT_NEAR(o->transform().position().y, y, 1e-4f) << "no gravity, no fall";
}

TEST_F(PhysicsTest, VelocitySetByCodeMovesTheBodyAndCodeMovesTheBodyWithItsObject) {
  // Gravity scale 0 leaves the set velocity as the only cause of movement: one second at (2, 1)
  // ends at (2, 1).
  GameObject* o = Body("arrow", {0, 0}, RigidbodyType2D::Dynamic, 0.0f);
  Box(o, {0.2f, 0.2f}, true);
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->SetVelocity({2, 1});
  h.Step(50);
  EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-3f);

  // The velocity is not touched here and outlives the jump, so one step later x is -5 + 0.04 =
  // -4.96.
  o->transform().SetPosition({-5, 4, 7});
  h.Step();
  EXPECT_NEAR(rb->position().x, -5.0f + 2.0f * 0.02f, 1e-3f) << "the body jumped to the object, then moved on";
  EXPECT_NEAR(o->transform().position().z, 7.0f, 1e-6f) << "physics keeps the drawing depth";

  // The gravity scale stays at 1 on purpose of the check on y: a kinematic body is not pulled
  // down. Half a second at -1 gives x = -0.5.
  GameObject* k = Body("mover", {0, 0}, RigidbodyType2D::Kinematic);
  k->GetComponent<Rigidbody2D>()->SetVelocity({-1, 0});
  h.Step(25);
  EXPECT_NEAR(k->transform().position().x, -0.5f, 1e-3f) << "a kinematic body moves by its velocity only";
  EXPECT_NEAR(k->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, TriggerEnterStayAndExitComeOnceEachInOrderAfterTheStep) {
  GameObject* zone = h.world().CreateObject("zone");  // a trigger without a body: static
  Box(zone, {2, 2}, true);
  auto* zoneLog = zone->AddComponent<TriggerLog>();
  GameObject* ball = Body("ball", {-5, 0}, RigidbodyType2D::Dynamic, 0.0f);
  // The ball's collider is solid; one trigger in the pair is enough for both objects to hear the
  // hooks.
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* ballLog = ball->AddComponent<TriggerLog>();
  ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});  // crosses the zone in about 0.5 s
  // The two shapes overlap while the ball's x is between -1.25 and 1.25. At 0.1 a step from -5
  // that is about step 38 to step 63, some 25 stays, so 150 steps cover the whole visit.
  h.Step(150);
  EXPECT_EQ(zoneLog->Collapsed(), (std::vector<std::string>{"Enter:ball", "Stay:ball", "Exit:ball"}));
  EXPECT_EQ(ballLog->Collapsed(), (std::vector<std::string>{"Enter:zone", "Stay:zone", "Exit:zone"}));
  EXPECT_EQ(zoneLog->Count("Enter:ball"), 1);
  EXPECT_EQ(zoneLog->Count("Exit:ball"), 1);
  EXPECT_GE(zoneLog->Count("Stay:ball"), 10) << "a stay each fixed step while inside";
}

TEST_F(PhysicsTest, DestroyingOrDisablingATouchingColliderReportsTheExit) {
  GameObject* zone = h.world().CreateObject("zone");
  Box(zone, {4, 4}, true);
  auto* zoneLog = zone->AddComponent<TriggerLog>();
  GameObject* a = Body("a", {0, 0}, RigidbodyType2D::Dynamic, 0.0f);
  Box(a, {1, 1}, false);
  GameObject* b = Body("b", {1, 0}, RigidbodyType2D::Dynamic, 0.0f);
  auto* bBox = Box(b, {1, 1}, false);
  h.Step(3);
  EXPECT_EQ(zoneLog->Count("Enter:a"), 1);
  EXPECT_EQ(zoneLog->Count("Enter:b"), 1);
  // Destroy takes effect during the next step, so the exit is counted after it. Disabling the
  // collider further down reports within the call, with no step between.
  Destroy(a);
  h.Step();
  EXPECT_EQ(zoneLog->Count("Exit:a"), 1) << "the exit comes when the object goes";
  bBox->SetEnabled(false);
  EXPECT_EQ(zoneLog->Count("Exit:b"), 1) << "and at once when the collider is disabled";
  h.Step(5);
  // An exit as the last line shows that no further Stay came from the disabled collider, and the
  // counts below show that stepping did not report either exit again.
  EXPECT_EQ(zoneLog->Collapsed().back(), "Exit:b");
  EXPECT_EQ(zoneLog->Count("Exit:a"), 1);
  EXPECT_EQ(zoneLog->Count("Exit:b"), 1);
  bBox->SetEnabled(true);
  h.Step(2);
  EXPECT_EQ(zoneLog->Count("Enter:b"), 2) << "enabled again inside: a new visit";
}

// Box2D makes no contacts between two bodies when neither is dynamic, so the pairs here would stay
// silent if hooks came from its contacts alone.
TEST_F(PhysicsTest, KinematicTriggersSeeKinematicAndStaticColliders) {
  GameObject* wall = h.world().CreateObject("wall");  // static, solid
  wall->transform().SetPosition({3, 0});
  Box(wall, {1, 4}, false);
  GameObject* enemy = Body("enemy", {6, 0}, RigidbodyType2D::Kinematic);
  Box(enemy, {1, 1}, false);
  auto* enemyLog = enemy->AddComponent<TriggerLog>();
  GameObject* arrow = Body("arrow", {0, 0}, RigidbodyType2D::Kinematic);
  Box(arrow, {0.5f, 0.1f}, true);
  auto* arrowLog = arrow->AddComponent<TriggerLog>();
  arrow->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  // The arrow moves 0.2 a step. It overlaps the wall from x = 2.25 to 3.75 and the enemy from 5.25
  // to 6.75, so it cannot skip either one and leaves the wall before it meets the enemy.
  h.Step(60);
  EXPECT_EQ(arrowLog->Collapsed(),
            (std::vector<std::string>{"Enter:wall", "Stay:wall", "Exit:wall", "Enter:enemy", "Stay:enemy", "Exit:enemy"}));
  EXPECT_EQ(enemyLog->Collapsed(), (std::vector<std::string>{"Enter:arrow", "Stay:arrow", "Exit:arrow"}));

  GameObject* second = Body("arrow2", {0, 0.1f}, RigidbodyType2D::Kinematic);
  Box(second, {0.5f, 0.1f}, true);
  second->AddComponent<TriggerLog>()->destroyOnEnter = true;
  second->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  // The handle turns false once the object is gone, whereas the raw pointer could no longer be
  // read. The arrow reaches the wall near step 12 of the 30.
  Handle<GameObject> hs(second);
  h.Step(30);
  EXPECT_FALSE(hs) << "destroyed from its own enter hook, safely";
}

TEST_F(PhysicsTest, ACollidersShapeFollowsItsObjectAndPointQueriesFindIt) {
  GameObject* point = h.world().CreateObject("point");
  auto* c = point->AddComponent<CircleCollider2D>();
  c->SetRadius(1);
  // The point is about 0.71 from the centre, inside the radius of 1, and is found before any step
  // has run.
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), c);
  point->transform().SetPosition({10, 0});
  h.Step();
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), c) << "a body-less collider follows its object";
  point->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), nullptr);
}

TEST_F(PhysicsTest, RemovingTheBodyComponentLeavesTheColliderOnAStaticBody) {
  GameObject* o = Body("o", {0, 0}, RigidbodyType2D::Dynamic);
  auto* box = Box(o, {1, 1}, false);
  EXPECT_EQ(box->attachedRigidbody(), o->GetComponent<Rigidbody2D>());
  // Only the component goes; the object and its box stay, and the box must end up at the place the
  // object has fallen to by then.
  h.world().Destroy(o->GetComponent<Rigidbody2D>());
  h.Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->OverlapPoint(o->transform().position().xy()));
  float y = o->transform().position().y;
  h.Step(10);
  // An exact comparison is right here because a static body is not moved at all.
  EXPECT_EQ(o->transform().position().y, y) << "static now: no fall";
}

}  // namespace
