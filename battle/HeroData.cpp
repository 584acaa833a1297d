/*
 * Swaps the animated body in slot 1 of a rig and wires the new body's animation events to the
 * fighter, so that attack frames drive its PlayerState or Archer and the death strip drives its
 * death effect.
 */
#include "battle/HeroData.h"

#include "battle/AnimationEventReceiver.h"
#include "battle/Archer.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "engine/World.h"

void HeroData::SetAnimator(Pelmar::FigureRig::PixelCharacter& rig) const {
  if (engine::Animator* old = rig.animators[1].get()) engine::Destroy(&old->gameObject());
  // Cleared at once, so the slot stays empty rather than pointing at the destroyed body if the
  // template is unset or its copy has no receiver.
  rig.animators[1] = nullptr;
  if (!animator) return;
  engine::GameObject* body = animator.InstantiateUnder(&rig.gameObject());
  auto* receiver = body->GetComponent<Pelmar::CreatureRig::AnimationEventReceiver>();
  if (!receiver) return;
  rig.animators[1] = receiver->animator;
  // Read once, here: the rig's playerState must be set before this call. The listeners hold
  // handles and check them at each event, so one that arrives after its target is gone does
  // nothing.
  engine::Handle<PlayerState> state = rig.playerState;
  receiver->onAttack.AddListener([state] {
    if (PlayerState* s = state.get()) s->AttackAnimation();
  });
  receiver->onAttackEnd.AddListener([state] {
    if (PlayerState* s = state.get()) s->AttackEnd();
  });
  // A wall archer in a monster's look shoots on that look's attack frame.
  if (engine::Handle<Archer> archer = rig.GetComponent<Archer>()) {
    receiver->onAttack.AddListener([archer] {
      if (Archer* a = archer.get()) a->AttackAnimation();
    });
    receiver->onAttackEnd.AddListener([archer] {
      if (Archer* a = archer.get()) a->AttackEnd();
    });
  }
  // The look's death strip leaves the fighter's death effect.
  engine::Handle<Pelmar::FigureRig::PixelCharacter> self = &rig;
  receiver->onDieFx.AddListener([self] {
    if (Pelmar::FigureRig::PixelCharacter* r = self.get()) r->OnDieFx();
  });
}
