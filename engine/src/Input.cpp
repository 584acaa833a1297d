#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(KeyCode k) { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

void Input::FeedTouch(Touch t) {
  // A finger that moves again within one frame keeps one entry; a press and a release within one
  // frame are both reported, in that order.
  for (Touch& existing : touches_) {
    if (existing.fingerId == t.fingerId && t.phase == TouchPhase::Moved &&
        (existing.phase == TouchPhase::Moved || existing.phase == TouchPhase::Stationary)) {
      existing = t;
      return;
    }
  }
  touches_.push_back(t);
}

void Input::Reset() {
  touches_.clear();
  keys_.clear();
  typed_.clear();
}

void Input::EndFrame() {
  // Ended touches go; the rest stay down and become stationary until they move.
  std::vector<Touch> down;
  for (const Touch& t : touches_) {
    bool ended = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& o) {
      return o.fingerId == t.fingerId && o.phase == TouchPhase::Ended;
    });
    if (ended) continue;
    auto same = std::find_if(down.begin(), down.end(), [&](const Touch& o) { return o.fingerId == t.fingerId; });
    Touch still = t;
    still.phase = TouchPhase::Stationary;
    if (same == down.end()) down.push_back(still);
    else *same = still;
  }
  touches_ = std::move(down);
  keys_.clear();
  typed_.clear();
}

}  // namespace engine
