#pragma once
// The screen controller of a battle scene. For now it only opens the shop on a tab; the battle
// screen's panels, switches and battle reactions join it with the battle screen.
#include <functional>
#include <vector>

#include "core/Selection.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

/// The screen controller of a battle scene: opens the shop on a given tab for the screens that
/// send the player there (the not-enough prompt; later the hero cards and the ability drawer) and
/// keeps what the battle controller tells the battle screen.
class UIManager : public engine::Component {
 public:
  /// The controller of the current scene: set on creation, cleared when it goes.
  static inline UIManager* Instance = nullptr;

  engine::Handle<Selection> selection;                 // the shop's tab group
  engine::Handle<engine::GameObject> shopPanel;        // the shop panel
  std::vector<engine::Handle<engine::GameObject>> panels;  // the panels the shop hides when it opens
  std::function<void(engine::GameObject& panel)> openMenu;  // shows the shop as the scene's open menu; unset: just shows it
  bool tenGem = false;                                 // the end panel shows its ten-gem badge
  int countdownsStarted = 0;                           // 3-2-1 countdowns asked for

  /// Hides every panel of `panels`, shows the shop and selects the tab of `type`.
  void ActivePanel(Selection::Types type);
  /// Shows (true) or hides the ten-gem badge of the end panel.
  void Set10Gem(bool b) { tenGem = b; }
  /// Plays the 3-2-1 countdown of a networked battle.
  void GameStart321() { ++countdownsStarted; }

  void Awake() override;
};
