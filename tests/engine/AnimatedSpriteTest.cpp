#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

using namespace engine;

// A body part draws the strip of its animator's current clip under its own prefix, at the
// animator's frame; without an animator (or a clip without a sheet) it draws its own sprite.
TEST(AnimatedSpriteTest, APartDrawsItsAnimatorsStripUnderItsPrefix) {
  wgtest::Harness h;
  GameObject* body = h.world().CreateObject("body");
  auto* animator = body->AddComponent<Animator>();
  animator->SetController(AnimatorController::Parse("body", R"(
trigger Attack
state Idle length=1 loop sheet=idle frames=4
state Attack length=0.5 once sheet=attack frames=2
state Hidden length=1 loop
default Idle
Idle -> Attack when Attack
Attack -> Hidden exit 1
)"));
  GameObject* cloth = h.world().CreateObject("cloth", body);
  auto* r = cloth->AddComponent<SpriteRenderer>("fighter/cloth/still");
  EXPECT_EQ(r->drawnSprite(), "fighter/cloth/still") << "no animator: its own sprite";

  r->animator = animator;
  r->sheetPrefix = "fighter/cloth/";
  EXPECT_EQ(r->drawnSprite(), "fighter/cloth/idle");
  h.StepSeconds(0.5);
  EXPECT_EQ(r->drawnFrame(), 2) << "half way through four frames";

  animator->SetTrigger("Attack");
  h.Step();
  EXPECT_EQ(r->drawnSprite(), "fighter/cloth/attack");
  h.StepSeconds(0.6);
  EXPECT_EQ(r->drawnSprite(), "fighter/cloth/still") << "a clip without a sheet leaves the part's own sprite";
  r->frame = 3;
  EXPECT_EQ(r->drawnFrame(), 3);
}
