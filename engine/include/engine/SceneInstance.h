#pragma once
// A class's static instance pointer, set by its component and cleared by the engine when that
// component is destroyed.
//
// How to use it: call one of these in Awake and write nothing in OnDestroy.
//   void WaveTimer::Awake() { engine::PublishInstance(Instance, this); }          // one per scene
//   void Store::Awake() { if (!engine::ClaimLongLivedInstance(Instance, this)) return; ... }
// The pointer is cleared right after the component's OnDestroy, and only if it still points at
// that component (a newer copy that took its place keeps it).
#include <type_traits>

#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

/// Makes `self` the `instance` now (the most recent wins) and clears `instance` when `self` is
/// destroyed, if it is still `self` then.
template <class T, class C>
void PublishInstance(T*& instance, C* self) {
  static_assert(std::is_base_of_v<Component, C> && std::is_convertible_v<C*, T*>);
  T* me = self;
  instance = me;
  self->whileAlive().AddForever([&instance, me] {
    if (instance == me) instance = nullptr;
  });
}

/// For a manager that lives for the whole run: the first copy becomes `instance` (cleared like
/// PublishInstance) and its object is kept across scene loads; a later copy destroys its own
/// object and gets false.
template <class T, class C>
bool ClaimLongLivedInstance(T*& instance, C* self) {
  T* me = self;
  if (instance && instance != me) {
    self->world().Destroy(&self->gameObject());
    return false;
  }
  if (instance != me) PublishInstance(instance, self);
  self->world().DontDestroyOnLoad(&self->gameObject());
  return true;
}

}  // namespace engine
