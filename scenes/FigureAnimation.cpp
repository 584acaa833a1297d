/*
 * Describes the figures' animation as text that is parsed into shared controllers, and drives a
 * figure through its poses for show. FigureParade plays no clip itself: it sets MovingBlend,
 * IsDead and Attack, which the transitions in FigureController read, so these names must stay the
 * same in both places.
 */
#include "scenes/FigureAnimation.h"

#include <spdlog/fmt/fmt.h>

#include <vector>

#include "engine/Time.h"

namespace scenes {

std::shared_ptr<const engine::AnimatorController> FigureController() {
  // Attack needs !IsDead, so a blow cannot pull a dead figure out of Death. At a MovingBlend of
  // exactly 0.1 neither walking rule holds and the state stays as it is.
  static const auto controller = engine::AnimatorController::Parse("Figure", R"(
trigger Attack
trigger AttackEnd
trigger InjuredFront
trigger Blink
bool IsDead
float MovingBlend = 0
float SpeedVertical
int AttackAction = 0

state Idle length=0.8 loop sheet=idle frames=4
state Walk length=0.6 loop sheet=walk frames=4
state Attack length=0.5 once sheet=attack frames=4 event=0.3:OnAttack event=0.5:OnAttackEnd
state Death length=0.6 once sheet=death frames=4 event=0.15:OnDieFx
default Idle

any -> Death when IsDead
Death -> Idle when !IsDead
any -> Attack when Attack and !IsDead
Attack -> Idle exit 1
Idle -> Walk when MovingBlend > 0.1
Walk -> Idle when MovingBlend < 0.1
)");
  return controller;
}

std::shared_ptr<const engine::AnimatorController> LoopController(const std::string& sheet, int frames,
                                                                  float seconds) {
  // Made once for each loop and shared by every animator that plays it (a bolt asks at every shot).
  struct Made {
    std::string sheet;
    int frames;
    float seconds;
    std::shared_ptr<const engine::AnimatorController> controller;
  };
  static std::vector<Made> made;
  // The seconds are compared exactly, so loops of 0.5 and 0.51 seconds get a controller each.
  for (const Made& m : made)
    if (m.frames == frames && m.seconds == seconds && m.sheet == sheet) return m.controller;
  auto controller = engine::AnimatorController::Parse(
      sheet, fmt::format("state Loop length={} loop sheet={} frames={}\ndefault Loop\n", seconds, sheet, frames));
  made.push_back({sheet, frames, seconds, controller});
  return controller;
}

void FigureParade::Start() {
  animator_ = GetComponent<engine::Animator>();
  Show(firstPose);
}

void FigureParade::Update() {
  engine::Animator* a = animator_.get();
  if (!a) return;
  timer_ += engine::Time::deltaTime();
  // After the fall, (3 + 1) % 4 gives 0 and the round starts again with standing.
  if (timer_ >= secondsPerPose) Show((pose_ + 1) % 4);
  // A striking figure strikes again each time a blow is over.
  if (pose_ == 2 && a->IsInState("Idle")) a->SetTrigger("Attack");
}

// Sets both lasting parameters for every pose, so leaving pose 3 also clears IsDead, which is what
// lets Death return to Idle.
void FigureParade::Show(int pose) {
  engine::Animator* a = animator_.get();
  if (!a) return;
  pose_ = pose;
  timer_ = 0.0f;
  a->SetFloat("MovingBlend", pose == 1 ? 1.0f : 0.0f);
  a->SetBool("IsDead", pose == 3);
  if (pose == 2) a->SetTrigger("Attack");
}

}  // namespace scenes
