#pragma once
// Managers that live for the whole run of the app, one copy only.
#include "engine/World.h"

/// Makes `self` the one `instance` and keeps its object across scene loads; a later copy
/// destroys its own object instead and gets false.
template <class T>
bool ClaimLongLived(T*& instance, T* self) {
  if (instance && instance != self) {
    engine::Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  engine::DontDestroyOnLoad(&self->gameObject());
  return true;
}

/// Clears `instance` when it is `self` (called when the object goes).
template <class T>
void ReleaseLongLived(T*& instance, const T* self) {
  if (instance == self) instance = nullptr;
}
