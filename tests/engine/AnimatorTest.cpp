/*
 * Drives an Animator built from a text description through fixed frames of 1/8 s and checks the
 * states, events and sheet frames that result. The fixture puts an event recorder and the animator
 * on one body and installs the parsed controller before each test. A test sets parameters or
 * triggers, steps the harness so the animator can act on them, then reads the outcome. The
 * expected frame numbers follow from the frame length and the clip lengths together, so changing
 * either shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/World.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A fighter's controller as the game describes one: the rig's parameters, an attack clip with
// its hit and end events, a looping run with a footstep.
constexpr const char* kFighter = R"(
# parameters every fighter body offers
trigger Attack
trigger AttackEnd
trigger InjuredFront
trigger Blink
bool IsDead
float MovingBlend = 0
float SpeedVertical
int AttackAction = 0

state Idle length=1 loop sheet=idle frames=4 event=0.4:Tick
state Run length=0.5 loop sheet=run frames=6 event=0:Footstep
state Attack length=0.5 once sheet=attack frames=5 event=0.25:AttackHit event=0.5:AttackEnd
state Blinking length=0.25 once
state Dead length=1 once
default Idle

any -> Dead when IsDead
any -> Attack when Attack and !IsDead
Idle -> Run when MovingBlend > 0.1
Run -> Idle when MovingBlend < 0.1
Attack -> Idle exit 1
Idle -> Blinking when Blink
Blinking -> Idle exit 1
)";

// Counts the animation events its object hears, with the frame of each.
class EventLog : public Component {
 public:
  // The frame number is stored with the name so that a test can check when an event fired, not
  // just that it did: AttackHit heard in frame 3 becomes "AttackHit@3".
  void OnAnimationEvent(std::string_view name) override {
    heard.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()));
  }
  std::vector<std::string> heard;
};

// Members are initialised in the order they are declared: the body needs the harness's world, and
// both components need the body.
class AnimatorTest : public ::testing::Test {
 protected:
  wgtest::Harness h{0.125f};  // frames of 1/8 s keep the times exact
  std::shared_ptr<const AnimatorController> controller = AnimatorController::Parse("fighter", kFighter);
  GameObject* body = h.world().CreateObject("body");
  EventLog* events = body->AddComponent<EventLog>();
  Animator* anim = body->AddComponent<Animator>();

  void SetUp() override { anim->SetController(controller); }
};

TEST_F(AnimatorTest, TheDescriptionBuildsTheControllerAndParametersKeepTheirValues) {
  EXPECT_EQ(controller->states.size(), 5u);
  EXPECT_EQ(controller->transitions.size(), 7u);
  EXPECT_FALSE(engine::LogCapture::Contains(LogLevel::Error, "fighter"));
  const AnimatorState* attack = controller->FindState("Attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_FALSE(attack->clip.loop);
  ASSERT_EQ(attack->clip.events.size(), 2u);
  EXPECT_EQ(attack->clip.events[1].name, "AttackEnd");
  EXPECT_EQ(attack->clip.spriteSheet, "attack");

  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetFloat("MovingBlend", 0.5f);
  anim->SetInteger("AttackAction", 3);
  anim->SetBool("IsDead", false);
  EXPECT_FLOAT_EQ(anim->GetFloat("MovingBlend"), 0.5f);
  EXPECT_EQ(anim->GetInteger("AttackAction"), 3);
  EXPECT_FALSE(anim->GetBool("IsDead"));
  // Writing an undeclared parameter stores nothing, so the read below gives 0, and repeated use
  // adds no second warning.
  anim->SetFloat("NoSuchThing", 1);
  anim->SetFloat("NoSuchThing", 2);
  EXPECT_FLOAT_EQ(anim->GetFloat("NoSuchThing"), 0.0f);
  int warnings = 0;
  for (const auto& l : LogCapture::Lines())
    if (l.level == LogLevel::Warning && l.message.find("NoSuchThing") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1) << "an unknown parameter is reported once";

  auto broken = AnimatorController::Parse("broken", "state A length=1\nA -> B when Go\nwhat is this\n");
  EXPECT_TRUE(broken->transitions.empty());
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "'broken' line 2: no state 'B'"));
  EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "'broken' line 3"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndConsumeOnlyTheTriggersTheyUse) {
  anim->SetFloat("MovingBlend", 0.5f);
  h.Step();
  EXPECT_EQ(anim->currentStateName(), "Run");
  anim->SetTrigger("Attack");
  h.Step();
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_FALSE(anim->IsTriggerSet("Attack")) << "the transition used the trigger up";

  anim->SetTrigger("Blink");  // no transition from Attack takes it: it waits
  h.Step(3);
  EXPECT_EQ(anim->currentStateName(), "Attack");
  EXPECT_TRUE(anim->IsTriggerSet("Blink"));
  // With MovingBlend back at 0 the Idle -> Run condition is false, so it cannot compete with Blink
  // once Idle is reached.
  anim->SetFloat("MovingBlend", 0.0f);
  h.Step();  // 0.5 s into Attack: the exit time is reached
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_TRUE(anim->IsTriggerSet("Blink"));
  h.Step();
  EXPECT_EQ(anim->currentStateName(), "Blinking") << "the waiting trigger is taken in Idle";
  EXPECT_FALSE(anim->IsTriggerSet("Blink"));

  anim->SetTrigger("Attack");
  anim->ResetTrigger("Attack");
  // Blinking lasts 0.25 s, or two frames, so four frames leave time to return to Idle and for a
  // trigger that was still set to show.
  h.Step(4);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "a reset trigger does nothing";
  anim->SetBool("IsDead", true);
  anim->SetTrigger("Attack");
  h.Step();
  EXPECT_EQ(anim->currentStateName(), "Dead") << "transitions from any state come first";
  h.Step(3);
  EXPECT_EQ(anim->currentStateName(), "Dead") << "the Attack condition !IsDead fails";
  EXPECT_TRUE(anim->IsTriggerSet("Attack"));
}

TEST_F(AnimatorTest, AttackEventsFireInTheFrameThatReachesThem) {
  anim->SetTrigger("Attack");
  h.Step();  // frame 1: Idle -> Attack at the end of the frame
  ASSERT_EQ(anim->currentStateName(), "Attack");
  events->heard.clear();
  // The frame that reaches 0.5 s both fires AttackEnd and takes the exit transition, so an event
  // at the very end of a clip is heard even though its state is left in that frame.
  h.Step(4);  // frames 2..5: 0.125, 0.25, 0.375, 0.5 s into the attack
  EXPECT_EQ(events->heard, (std::vector<std::string>{"AttackHit@3", "AttackEnd@5"}));
  EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopEventsFireOncePerPassAndSpeedTwoFiresTwiceAsSoon) {
  h.Step(24);  // 3 s of Idle: the event at 0.4 s of each 1 s pass
  // Frame 4 ends at 0.5 s, the first one past 0.4; 1.4 s and 2.4 s are first passed in frames 12
  // (1.5 s) and 20 (2.5 s). The normalized time counts passes instead of wrapping at 1.
  EXPECT_EQ(events->heard, (std::vector<std::string>{"Tick@4", "Tick@12", "Tick@20"}));
  EXPECT_NEAR(anim->normalizedTime(), 3.0f, 1e-5f);

  GameObject* fast = h.world().CreateObject("fast");
  auto* fastEvents = fast->AddComponent<EventLog>();
  auto* fastAnim = fast->AddComponent<Animator>();
  fastAnim->SetController(controller);
  fastAnim->speed = 2.0f;
  long long start = Time::frameCount();
  h.Step(4);
  ASSERT_FALSE(fastEvents->heard.empty());
  EXPECT_EQ(fastEvents->heard.front(), "Tick@" + std::to_string(start + 2)) << "0.4 s reached in the 2nd frame, not the 4th";

  fastEvents->heard.clear();
  // Play starts the clip again from 0, so the 24 x 0.125 = 3 s of the next frame cross 0.4, 1.4
  // and 2.4.
  fastAnim->Play("Idle");
  fastAnim->speed = 24.0f;  // 3 s of clip in one frame: three passes, three events
  h.Step();
  EXPECT_EQ(fastEvents->heard.size(), 3u);

  anim->SetFloat("MovingBlend", 1.0f);
  h.Step();
  ASSERT_EQ(anim->currentStateName(), "Run");
  // Cleared after Run was entered, so the count below includes the event at 0 only if the first
  // frame that advances the clip fires it.
  events->heard.clear();
  h.Step(8);  // 1 s of a 0.5 s clip with an event at its start
  EXPECT_EQ(events->heard.size(), 3u) << "at 0, 0.5 and 1.0 s: once per pass, the start included";
}

TEST_F(AnimatorTest, FramesOfTheSpriteSheetFollowTheTime) {
  EXPECT_EQ(anim->currentFrame(), 0);
  h.Step(3);  // 0.375 s of a 1 s clip with 4 frames
  EXPECT_EQ(anim->currentFrame(), 1);
  EXPECT_NEAR(anim->normalizedTime(), 0.375f, 1e-6f);
  h.Step(4);  // 0.875 s
  EXPECT_EQ(anim->currentFrame(), 3);
  h.Step(2);  // 1.125 s: the second pass
  EXPECT_EQ(anim->currentFrame(), 0);
  // The second argument is a fraction of the clip, not seconds: half of five frames is 2.5, so
  // frame 2.
  anim->Play("Attack", 0.5f);
  EXPECT_EQ(anim->currentFrame(), 2);
  EXPECT_EQ(anim->currentClip()->spriteSheet, "attack");
}

TEST_F(AnimatorTest, AnInactiveObjectOrADisabledAnimatorDoesNotAdvance) {
  // Two frames stop at 0.25 s, short of the Tick at 0.4; the eight that follow would pass it, so
  // an empty log shows that the clip stood still.
  h.Step(2);
  float t = anim->stateTime();
  body->SetActive(false);
  anim->SetTrigger("Attack");
  h.Step(8);
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_TRUE(events->heard.empty());
  body->SetActive(true);
  anim->SetEnabled(false);
  h.Step(8);
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
  anim->SetEnabled(true);
  h.Step();
  EXPECT_EQ(anim->currentStateName(), "Attack") << "the trigger waited";
  Time::SetTimeScale(0.0f);
  float a = anim->stateTime();
  h.Step(4);
  EXPECT_FLOAT_EQ(anim->stateTime(), a) << "game time stopped";
  Time::SetTimeScale(1.0f);
}

}  // namespace
