#pragma once
// The fighters of one side sorted by x, so that the nearest-target query looks only near the
// fighter that asks.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class CustomizeCraracter;

/// Answers "which fighter of this side is nearest to a point" for a side's list of fighters. The
/// field is a narrow band, so the fighters sorted by x and searched outward from the point's x
/// meet the nearest one after a few steps; the search stops once the gap in x alone is farther
/// than the best so far. The answer is exactly that of a walk over the whole list in order that
/// keeps every fighter not farther than the best so far: the nearest by squared distance in x and
/// y, and on equal distance the one later in the list. There is no range limit.
///
/// The sorted copy is made again only when the list changed (NoteChanged, or a new length) or one
/// of its fighters moved in x or y (their transforms count their moves into this index).
class FighterIndex {
 public:
  using Side = std::vector<engine::Handle<CustomizeCraracter>>;

  FighterIndex() = default;
  FighterIndex(const FighterIndex&) = delete;
  FighterIndex& operator=(const FighterIndex&) = delete;

  /// The nearest living fighter of `side` to `from`, or nullptr when none lives.
  CustomizeCraracter* Nearest(const Side& side, engine::Vec2 from);
  /// Fighters joined or left the list.
  void NoteChanged() { ++revision_; }
  /// A fighter left the list: its moves no longer count here.
  static void Forget(CustomizeCraracter& fighter);

 private:
  struct Entry {
    float x, y;          // where the fighter stood when the copy was made
    std::uint32_t slot;  // its place in the list
  };
  void Rebuild(const Side& side);
  bool Stale(const Side& side) const {
    return revision_ != builtRevision_ || side.size() != builtSize_ || *moves_ != builtMoves_;
  }

  std::vector<Entry> sorted_;                                      // the living fighters by x
  std::shared_ptr<unsigned> moves_ = std::make_shared<unsigned>(0);  // moves of the listed fighters
  unsigned builtMoves_ = 0;      // *moves_ when the copy was made
  unsigned revision_ = 0;        // counts the list's changes
  unsigned builtRevision_ = ~0u; // revision_ when the copy was made
  std::size_t builtSize_ = 0;    // the list's length then
};
