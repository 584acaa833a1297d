#pragma once
// Where objects and components live: one after another in large shared blocks (asked for as huge
// pages where the system has them), so that the objects and components of a battle's fighters
// share a few pages instead of lying spread among the strings and lists of everything else.
#include <cstddef>

namespace engine::detail {

/// Places of objects and components, handed out in order of creation from blocks of kBlockSize
/// bytes; a block is given back once every place in it was released (a released place is not
/// handed out again). Safe to use from any thread.
class ObjectArena {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{2} * 1024 * 1024;  // bytes of one block, its alignment too
  /// Places larger than this go straight to the heap.
  static constexpr std::size_t kLargest = 4096;

  /// A place of `size` bytes, aligned for any object of default alignment.
  static void* Allocate(std::size_t size);
  /// Gives back a place of `size` bytes from Allocate.
  static void Release(void* place, std::size_t size) noexcept;
  /// The blocks held now.
  static std::size_t BlocksHeld();
};

/// An allocator of the object arena, for what lives as long as an object (its life token).
template <class T>
struct ArenaAllocator {
  using value_type = T;
  ArenaAllocator() = default;
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>&) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectArena::Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ArenaAllocator<U>&) const { return true; }
};

}  // namespace engine::detail
