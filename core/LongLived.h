#pragma once
// Managers that live for the whole run of the app, one copy only.
#include "engine/SceneInstance.h"
#include "engine/World.h"

/// Makes `self` the one `instance` and keeps its object across scene loads; a later copy
/// destroys its own object instead and gets false. The engine clears `instance` when `self` goes.
template <class T>
bool ClaimLongLived(T*& instance, T* self) {
  return engine::ClaimLongLivedInstance(instance, self);
}

/// Clears `instance` when it is `self` (the engine does this already after OnDestroy).
template <class T>
void ReleaseLongLived(T*& instance, const T* self) {
  if (instance == self) instance = nullptr;
}
