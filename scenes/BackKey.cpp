/*
 * One Escape press leads to at most one action, because the backward search returns at the first
 * panel still shown.
 */
#include "scenes/BackKey.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace scenes {

void BackKey::Add(engine::GameObject* panel, std::function<void()> close) {
  if (!panel) {
    engine::Debug::LogError("BackKey: a panel to close is missing on {}", gameObject().name());
    return;
  }
  panels_.push_back({panel, std::move(close)});
}

void BackKey::Back() {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    engine::GameObject* panel = it->panel.get();
    if (!panel || !panel->activeInHierarchy()) continue;
    // A custom close has to hide its panel itself, or the next press finds the same one again.
    if (it->close) it->close();
    else panel->SetActive(false);
    return;
  }
  if (nothingOpen) nothingOpen();
}

void BackKey::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

}  // namespace scenes
