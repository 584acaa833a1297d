#pragma once
// The base of everything that lives in the world (objects and components), and the checked
// pointer that game code keeps across frames.
#include <cstddef>
#include <memory>

#include "engine/ObjectArena.h"

namespace engine {

/// Base of game objects and components. Its life token expires the moment it is destroyed,
/// which lets a `Handle` tell that the pointee is gone even before its memory is released.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// Objects and components live in the object arena (engine/ObjectArena.h).
  static void* operator new(std::size_t size) { return detail::ObjectArena::Allocate(size); }
  static void operator delete(void* place, std::size_t size) noexcept { detail::ObjectArena::Release(place, size); }

  /// True until the object is destroyed (destruction hooks have run).
  bool IsAlive() const { return life_ != nullptr; }
  /// A weak token that expires at destruction.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  /// Called once by the world when the object is destroyed.
  void ExpireLife() { life_.reset(); }

 private:
  std::shared_ptr<const void> life_ = std::allocate_shared<int>(detail::ArenaAllocator<int>{}, 0);  // expires at destruction, kept beside the object
};

/// A pointer that knows when its object has been destroyed. Use it for every reference that is
/// kept from one frame to the next.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally
  Handle(T* p) : ptr_(p) {   // NOLINT: handles are made from plain pointers everywhere
    if (p) life_ = p->LifeToken();
  }
  template <class U>
  Handle(const Handle<U>& o) : Handle(o.get()) {}  // NOLINT: upcast

  /// The object, or nullptr when it was never set or has been destroyed.
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;                 // the object, valid only while life_ holds
  std::weak_ptr<const void> life_;   // the object's life token
};

}  // namespace engine
