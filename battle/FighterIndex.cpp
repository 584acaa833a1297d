#include "battle/FighterIndex.h"

#include <algorithm>

#include "battle/CustomizeCraracter.h"

void FighterIndex::Forget(CustomizeCraracter& fighter) { fighter.transform().CountMovesIn(nullptr); }

void FighterIndex::Rebuild(const Side& side) {
  sorted_.clear();
  for (std::size_t i = 0; i < side.size(); ++i) {
    CustomizeCraracter* fighter = side[i].get();
    if (!fighter) continue;
    engine::Transform& t = fighter->transform();
    t.CountMovesIn(moves_);
    // Reading the position now is what makes every later move of it count.
    const engine::Vec3 at = t.position();
    sorted_.push_back({at.x, at.y, static_cast<std::uint32_t>(i)});
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [](const Entry& a, const Entry& b) { return a.x < b.x || (a.x == b.x && a.slot < b.slot); });
  builtMoves_ = *moves_;
  builtRevision_ = revision_;
  builtSize_ = side.size();
}

CustomizeCraracter* FighterIndex::Nearest(const Side& side, engine::Vec2 from) {
  if (Stale(side)) Rebuild(side);
  const auto n = static_cast<std::ptrdiff_t>(sorted_.size());
  std::ptrdiff_t right =
      std::lower_bound(sorted_.begin(), sorted_.end(), from.x, [](const Entry& e, float x) { return e.x < x; }) -
      sorted_.begin();
  std::ptrdiff_t left = right - 1;
  CustomizeCraracter* best = nullptr;
  float bestDistance = 0.0f;  // squared
  std::uint32_t bestSlot = 0;
  while (left >= 0 || right < n) {
    // The nearer of the two next ones in x first: once its gap in x alone is farther than the
    // best, every fighter left on both sides is too.
    const bool takeLeft = right >= n || (left >= 0 && from.x - sorted_[left].x <= sorted_[right].x - from.x);
    const Entry& e = sorted_[static_cast<std::size_t>(takeLeft ? left-- : right++)];
    const float dx = e.x - from.x;
    if (best && dx * dx > bestDistance) break;
    const float dy = e.y - from.y;
    const float d = dx * dx + dy * dy;
    if (best && (d > bestDistance || (d == bestDistance && e.slot < bestSlot))) continue;
    CustomizeCraracter* fighter = side[e.slot].get();
    if (!fighter) continue;
    best = fighter;
    bestDistance = d;
    bestSlot = e.slot;
  }
  return best;
}
