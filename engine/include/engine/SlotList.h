#pragma once
// A list in order of addition from which entries leave in constant time: a leaving entry leaves
// a hole, and the holes are closed in one pass once they outnumber the entries. Each place also
// holds a flag of the owner's (whether the entry is ready to run), read without touching the entry.
#include <cstddef>
#include <vector>

namespace engine::detail {

/// `E` is a pointer or a smart pointer; an empty one is a hole. Each entry knows its place
/// (given by Add and by Compact's `moved`), so that it can leave without a search.
template <class E>
class SlotList {
 public:
  /// The place of an entry that is not in the list.
  static constexpr std::size_t kNone = ~std::size_t{0};

  /// Appends `e`; returns its place.
  std::size_t Add(E e) {
    items_.push_back(std::move(e));
    ready_.push_back(false);
    return items_.size() - 1;
  }
  /// The entry at `slot` leaves (a smart pointer lets go of it here).
  void Remove(std::size_t slot) {
    items_[slot] = E{};
    ready_[slot] = false;
    ++holes_;
  }
  /// The flag of the entry at `slot` (false for a new entry and a hole).
  bool ready(std::size_t slot) const { return ready_[slot]; }
  /// Starts fetching the memory of the entry at `slot` when there is one and its flag is set, so
  /// that a walk by place does not wait for it (for lists of plain pointers).
  void FetchEarly(std::size_t slot) const {
    if (slot < items_.size() && ready_[slot]) __builtin_prefetch(items_[slot]);
  }
  /// Sets the flag of the entry whose place `slot` holds, if it is in the list.
  void SetReady(std::size_t slot, bool ready) {
    if (slot != kNone) ready_[slot] = ready;
  }
  /// The entry whose place `slot` holds leaves, if it is in the list; `slot` becomes kNone.
  void Leave(std::size_t& slot) {
    if (slot == kNone) return;
    Remove(slot);
    slot = kNone;
  }
  /// Closes the holes once they are more than the entries; `moved(entry, slot)` hears every new
  /// place. Never while someone walks the list by place.
  template <class Moved>
  void Compact(Moved moved) {
    if (holes_ * 2 <= items_.size()) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < items_.size(); ++from) {
      if (!items_[from]) continue;
      if (to != from) {
        items_[to] = std::move(items_[from]);
        ready_[to] = ready_[from];
      }
      moved(items_[to], to);
      ++to;
    }
    items_.resize(to);
    ready_.resize(to);
    holes_ = 0;
  }
  void Clear() {
    items_.clear();
    ready_.clear();
    holes_ = 0;
  }
  /// Places run from 0 to size() - 1, holes included.
  std::size_t size() const { return items_.size(); }
  const E& operator[](std::size_t slot) const { return items_[slot]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<E> items_;  // entries and holes, in order of addition
  std::vector<bool> ready_;  // the owner's flag of each place
  std::size_t holes_ = 0; // empty places in items_
};

}  // namespace engine::detail
