#pragma once
// A panel of the battle screen that slides in and out with the screen animator's state.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace scenes {

/// Slides `panel` in while the screen animator is in one of `states` and out to `away` (pixels
/// from its place) otherwise, over `seconds` of real time (so also while paused, and no faster at
/// double speed). It shows the panel as it starts to come in and hides it once it is away; with
/// `showsPanel` false something else shows and hides it and the slide only moves it. Lives on an
/// object that stays shown.
class ScreenPanel : public engine::Component {
 public:
  engine::Handle<engine::Animator> screen;    // the main screen animator
  engine::Handle<engine::GameObject> panel;   // what slides
  std::vector<std::string> states;            // the states in which it is in
  engine::Vec2 away{0, 0};                    // where it rests while out, from its place
  float seconds = 0.35f;                      // the time of one slide
  bool showsPanel = true;                     // also shows and hides the panel

  /// 1 when in place, 0 when away, between while sliding.
  float progress() const { return progress_; }
  /// The panel belongs in the screen's current state.
  bool Wanted() const;

  /// Takes the place of the current state at once (no slide at the scene's start).
  void Start() override;
  void Update() override;

 private:
  void Place();

  engine::Vec2 home_{};    // the panel's own place
  float progress_ = 0.0f;  // see progress()
};

/// Adds a ScreenPanel to `holder` that slides `panel` with `screen`.
ScreenPanel* SlideWithScreen(engine::GameObject& holder, engine::Animator& screen, engine::GameObject& panel,
                             std::vector<std::string> states, engine::Vec2 away, bool showsPanel = true);

}  // namespace scenes
