#pragma once
// Relays the animation events of a swapped-in body to the game.
#include <string_view>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Pelmar::CreatureRig {

/// Sits on the root of a body template: each clip event ("OnAttack", "OnFootstep", ...) calls
/// the method of the same name, which raises its listeners.
class AnimationEventReceiver : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // the body's animator
  engine::Listeners<> onFootstep;             // a foot touches the ground
  engine::Listeners<> onAttack;               // the hit frame of an attack
  engine::Listeners<> onAttackEnd;            // an attack is over
  engine::Listeners<> onDieFx;                // the death effect's moment
  engine::Listeners<> onWin;                  // the victory pose
  engine::Listeners<> onDefeat;               // the defeat pose
  engine::Listeners<> onDie;                  // the death animation ends
  engine::Listeners<> onBattleStart1;         // the first battle-start pose
  engine::Listeners<> onBattleStart2;         // the second battle-start pose
  engine::Listeners<> onBattleEnd;            // the battle-end pose

  void OnFootstep() { onFootstep.Invoke(); }
  void OnAttack() { onAttack.Invoke(); }
  void OnAttackEnd() { onAttackEnd.Invoke(); }
  void OnDieFx() { onDieFx.Invoke(); }
  void OnWin() { onWin.Invoke(); }
  void OnDefeat() { onDefeat.Invoke(); }
  void OnDie() { onDie.Invoke(); }
  void OnBattleStart1() { onBattleStart1.Invoke(); }
  void OnBattleStart2() { onBattleStart2.Invoke(); }
  void OnBattleEnd() { onBattleEnd.Invoke(); }

  /// Calls the method named by a clip event; other names are ignored.
  void OnAnimationEvent(std::string_view name) override;
};

}  // namespace Pelmar::CreatureRig
