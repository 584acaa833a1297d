#pragma once
// A player's touch on a widget, through the input layer.
#include "engine/Input.h"
#include "engine/UI.h"
#include "support/Harness.h"

namespace wgtest {

/// Touches the middle of `button` and lifts the finger, a frame each.
inline void Tap(Harness& h, engine::ui::Button& button) {
  engine::Rect r = engine::ui::RectOf(button.gameObject())->rect();
  engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::FeedTouch({1, engine::TouchPhase::Began, at});
  h.Step();
  engine::Input::FeedTouch({1, engine::TouchPhase::Ended, at});
  h.Step();
}

}  // namespace wgtest
