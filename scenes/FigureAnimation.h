#pragma once
// The animators of the figures: one controller for every fighter and monster body (idle, walk,
// attack, death, with the parameters the fighters' code sets), one for props that just loop.
#include <memory>
#include <string>

#include "engine/Animator.h"

namespace scenes {

/// The body controller. Its clips name the pose strips ("idle", "walk", "attack", "death"),
/// which each part draws under its own prefix; the attack clip raises "OnAttack" at the hit and
/// "OnAttackEnd" at its end; the death clip raises "OnDieFx" as the body starts to fall.
std::shared_ptr<const engine::AnimatorController> FigureController();
/// A controller with one looping clip over every frame of `sheet`.
std::shared_ptr<const engine::AnimatorController> LoopController(const std::string& sheet, int frames,
                                                                  float seconds);

/// Makes the start screen's figures show their poses in turn, from `firstPose` on: stand, walk,
/// strike, fall and get up, a few seconds each.
class FigureParade : public engine::Component {
 public:
  int firstPose = 0;            // 0 stand, 1 walk, 2 strike, 3 fall
  float secondsPerPose = 2.0f;  // how long each pose is shown

  void Start() override;
  void Update() override;

 private:
  void Show(int pose);
  engine::Handle<engine::Animator> animator_;  // the figure's animator
  int pose_ = 0;                               // the pose shown now
  float timer_ = 0.0f;                         // seconds into the pose
};

}  // namespace scenes
