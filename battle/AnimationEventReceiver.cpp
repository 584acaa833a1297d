/*
 * Maps the name carried by a clip event to the member function of that name, which raises its own
 * listener list.
 */
#include "battle/AnimationEventReceiver.h"

#include <array>
#include <utility>

namespace Pelmar::CreatureRig {

void AnimationEventReceiver::OnAnimationEvent(std::string_view name) {
  using Method = void (AnimationEventReceiver::*)();
  // Names match exactly, case included. A new event needs a row here besides its method; without
  // one it is dropped silently.
  static constexpr std::array<std::pair<std::string_view, Method>, 10> kMethods{{
      {"OnFootstep", &AnimationEventReceiver::OnFootstep},
      {"OnAttack", &AnimationEventReceiver::OnAttack},
      {"OnAttackEnd", &AnimationEventReceiver::OnAttackEnd},
      {"OnDieFx", &AnimationEventReceiver::OnDieFx},
      {"OnWin", &AnimationEventReceiver::OnWin},
      {"OnDefeat", &AnimationEventReceiver::OnDefeat},
      {"OnDie", &AnimationEventReceiver::OnDie},
      {"OnBattleStart1", &AnimationEventReceiver::OnBattleStart1},
      {"OnBattleStart2", &AnimationEventReceiver::OnBattleStart2},
      {"OnBattleEnd", &AnimationEventReceiver::OnBattleEnd},
  }};
  // The loop goes on after a match, so the characters behind `name` must outlive the listeners'
  // work.
  for (const auto& [n, method] : kMethods)
    if (n == name) (this->*method)();
}

}  // namespace Pelmar::CreatureRig
