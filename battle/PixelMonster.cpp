/*
 * Passes a fighter's state to its animator. The handle is read anew in each call, so a body
 * swapped in later is reached too. Without an animator the death flag and facing are still stored,
 * while triggers are lost.
 */
#include "battle/PixelMonster.h"

#include <cmath>

namespace Pelmar::CreatureRig {

void PixelMonster::IsDead(bool dead) {
  isDead = dead;
  if (engine::Animator* a = animator.get()) a->SetBool("IsDead", dead);
  if (fx) fx->SetActive(!dead);
}

engine::Animator* PixelMonster::RunningAnimator() const {
  engine::Animator* a = animator.get();
  return a && a->isActiveAndEnabled() ? a : nullptr;
}

void PixelMonster::MovingBlend(float value) {
  if (engine::Animator* a = RunningAnimator()) {
    // Stored only along with the send, so the mover, which eases from this value, continues from
    // what the animator last received.
    movingBlend = value;
    a->SetFloat("MovingBlend", value);
  }
}

void PixelMonster::SpeedVertical(float value) {
  if (engine::Animator* a = RunningAnimator()) {
    speedVertical = value;
    a->SetFloat("SpeedVertical", value);
  }
}

void PixelMonster::Facing(int value) {
  if (value == 0) return;
  facing = value;
  if (engine::Animator* a = animator.get()) {
    engine::Transform& t = a->transform();
    engine::Vec3 s = t.localScale();
    // Dropping the old sign first keeps repeated calls from flipping back: -1.5 facing left stays
    // -1.5, facing right becomes 1.5.
    s.x = std::fabs(s.x) * (value < 0 ? -1.0f : 1.0f);
    t.SetLocalScale(s);
  }
}

void PixelMonster::Attack() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Attack");
}

void PixelMonster::AttackEnd() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("AttackEnd");
}

void PixelMonster::InjuredFront() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("InjuredFront");
}

void PixelMonster::OnDieFx() {
  if (!dieFxTemplate) return;
  dieFxTemplate.Instantiate(transform().position(), 0.0f, gameObject().parent());
}

}  // namespace Pelmar::CreatureRig
