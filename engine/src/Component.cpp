/*
 * Holds a component's enabled flag and hands changes to it, and coroutine calls, to the World,
 * which carries them out.
 */
#include "engine/Component.h"

#include "engine/World.h"

namespace engine {

void Component::SetEnabled(bool on) {
  if (on == enabled_ || !IsAlive()) return;
  enabled_ = on;
  world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Release takes the frame out of the routine; an empty routine starts nothing and yields an
  // empty handle.
  auto frame = routine.Release();
  if (!frame) return {};
  return world().StartRoutine(*this, frame);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (auto s = handle.state()) world().CancelRoutine(s);
}

void Component::StopAllCoroutines() { world().StopRoutines(*this); }

}  // namespace engine
