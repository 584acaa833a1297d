/*
 * Moves a panel between its own place and an offset, driven by whether the animator's current
 * state is on a list. Start notes the panel's place and sets progress to 0 or 1; Update then steps
 * progress towards its goal, and Place turns it into visibility and position.
 */
#include "scenes/ScreenPanel.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/UI.h"

namespace scenes {

bool ScreenPanel::Wanted() const {
  const engine::Animator* a = screen.get();
  return a && std::find(states.begin(), states.end(), a->currentStateName()) != states.end();
}

void ScreenPanel::Start() {
  if (engine::GameObject* p = panel.get())
    if (auto* rect = engine::ui::RectOf(*p)) home_ = rect->anchoredPosition;
  progress_ = Wanted() ? 1.0f : 0.0f;
  // home_ must be read before this, since Place overwrites the position it was read from.
  Place();
}

void ScreenPanel::Update() {
  // With 0.35 s, a 0.07 s frame moves progress by 0.2; zero or negative seconds finish the slide
  // in one update.
  const float step = seconds > 0 ? engine::Time::unscaledDeltaTime() / seconds : 1.0f;
  progress_ = std::clamp(progress_ + (Wanted() ? step : -step), 0.0f, 1.0f);
  Place();
}

void ScreenPanel::Place() {
  engine::GameObject* p = panel.get();
  if (!p) return;
  if (showsPanel) {
    const bool on = Wanted() || progress_ > 0.0f;
    if (p->activeSelf() != on) p->SetActive(on);
  }
  auto* rect = engine::ui::RectOf(*p);
  if (!rect) return;
  const float out = 1.0f - progress_;
  const float left = 1.0f - (1.0f - out) * (1.0f - out) * (1.0f - out);  // eased: a soft landing
  rect->anchoredPosition = {home_.x + away.x * left, home_.y + away.y * left};
}

ScreenPanel* SlideWithScreen(engine::GameObject& holder, engine::Animator& screen, engine::GameObject& panel,
                             std::vector<std::string> states, engine::Vec2 away, bool showsPanel) {
  auto* slide = holder.AddComponent<ScreenPanel>();
  slide->screen = &screen;
  slide->panel = &panel;
  slide->states = std::move(states);
  slide->away = away;
  slide->showsPanel = showsPanel;
  return slide;
}

}  // namespace scenes
