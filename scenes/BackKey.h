#pragma once
// The back key (Escape, the phone's back button) of a scene: it closes what lies on top.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace scenes {

/// On each press of the back key closes the topmost open panel of its list; with none open it
/// runs `nothingOpen` (the battle's pause). Panels are listed from the bottom up.
class BackKey : public engine::Component {
 public:
  /// Lists `panel` above the panels listed before it; `close` closes it (by default it is hidden).
  void Add(engine::GameObject* panel, std::function<void()> close = {});
  /// Run when the back key finds no open panel.
  std::function<void()> nothingOpen;

  /// Closes the topmost open panel, else runs nothingOpen.
  void Back();
  void Update() override;

 private:
  struct Entry {
    engine::Handle<engine::GameObject> panel;  // open while shown in the hierarchy
    std::function<void()> close;               // empty: hide the panel
  };
  std::vector<Entry> panels_;  // bottom first
};

}  // namespace scenes
