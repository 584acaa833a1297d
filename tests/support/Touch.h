#pragma once
// A player's touch on a widget, through the input layer.
#include <string>

#include "engine/Input.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "support/Harness.h"

namespace wgtest {

/// Touches the middle of the widget `o` and lifts the finger, a frame each.
inline void Tap(Harness& h, engine::GameObject& o) {
  engine::Rect r = engine::ui::RectOf(o)->rect();
  engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::FeedTouch({1, engine::TouchPhase::Began, at});
  h.Step();
  engine::Input::FeedTouch({1, engine::TouchPhase::Ended, at});
  h.Step();
}

/// Touches the middle of `button` and lifts the finger, a frame each.
inline void Tap(Harness& h, engine::ui::Button& button) { Tap(h, button.gameObject()); }

/// The shown button of `world` whose caption reads `caption` now, or null.
inline engine::ui::Button* ShownButton(engine::World& world, const std::string& caption) {
  for (engine::ui::Button* b : world.FindObjectsOfType<engine::ui::Button>()) {
    if (!b->isActiveAndEnabled()) continue;
    for (engine::ui::Text* t : b->gameObject().GetComponentsInChildren<engine::ui::Text>())
      if (t->text == caption) return b;
  }
  return nullptr;
}

}  // namespace wgtest
