#pragma once
// The screen controller of a battle scene. For now it only opens the shop on a tab; the battle
// screen's panels, switches and battle reactions join it with the battle screen.
#include <vector>

#include "core/Selection.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

/// Opens the shop on a given tab for the screens that send the player there (the not-enough
/// prompt; later the hero cards and the ability drawer).
class UIManager : public engine::Component {
 public:
  /// The controller of the current scene: set on creation, cleared when it goes.
  static inline UIManager* Instance = nullptr;

  engine::Handle<Selection> selection;                 // the shop's tab group
  engine::Handle<engine::GameObject> shopPanel;        // the shop panel
  std::vector<engine::Handle<engine::GameObject>> panels;  // the panels the shop hides when it opens

  /// Hides every panel of `panels`, shows the shop and selects the tab of `type`.
  void ActivePanel(Selection::Types type);

  void Awake() override;
  void OnDestroy() override;
};
