#include "engine/ObjectArena.h"

#include <cstdint>
#include <mutex>
#include <new>

#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WG_ARENA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WG_ARENA_ASAN 1
#endif
#ifdef WG_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

/// The head of a block; places follow it.
struct Block {
  std::size_t used;  // bytes handed out so far, the head included
  std::size_t live;  // places handed out and not yet released
};

constexpr std::size_t kHead = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;

std::mutex mutex;         // guards the blocks' counts and `current`
Block* current = nullptr; // the block that places are handed out from
std::size_t held = 0;     // blocks not given back

/// Marks memory that nobody may touch (only while AddressSanitizer watches).
void Fence(void* at, std::size_t size) {
#ifdef WG_ARENA_ASAN
  __asan_poison_memory_region(at, size);
#else
  (void)at;
  (void)size;
#endif
}

void Open(void* at, std::size_t size) {
#ifdef WG_ARENA_ASAN
  __asan_unpoison_memory_region(at, size);
#else
  (void)at;
  (void)size;
#endif
}

void Free(Block* b) {
  --held;
  Open(b, ObjectArena::kBlockSize);
  ::operator delete(static_cast<void*>(b), std::align_val_t{ObjectArena::kBlockSize});
}

}  // namespace

void* ObjectArena::Allocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t need = (size + kAlign - 1) / kAlign * kAlign;
  std::lock_guard lock(mutex);
  if (!current || current->used + need > kBlockSize) {
    auto* fresh = static_cast<Block*>(::operator new(kBlockSize, std::align_val_t{kBlockSize}));
#if defined(MADV_HUGEPAGE) && !defined(WG_ARENA_ASAN)
    ::madvise(fresh, kBlockSize, MADV_HUGEPAGE);  // one page of the address cache for the whole block
#endif
    ++held;
    fresh->used = kHead;
    fresh->live = 0;
    Fence(reinterpret_cast<char*>(fresh) + kHead, kBlockSize - kHead);
    if (current && current->live == 0) Free(current);
    current = fresh;
  }
  char* place = reinterpret_cast<char*>(current) + current->used;
  current->used += need;
  ++current->live;
  Open(place, size);
  return place;
}

void ObjectArena::Release(void* place, std::size_t size) noexcept {
  if (!place) return;
  if (size > kLargest) {
    ::operator delete(place);
    return;
  }
  auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(place) & ~(std::uintptr_t{kBlockSize} - 1));
  std::lock_guard lock(mutex);
  Fence(place, size);
  if (--b->live == 0 && b != current) Free(b);
}

std::size_t ObjectArena::BlocksHeld() {
  std::lock_guard lock(mutex);
  return held;
}

}  // namespace engine::detail
