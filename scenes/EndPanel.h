#pragma once
// The end of a battle on the battle screen: won or lost, and the way back to the menu.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class GameManager;

namespace scenes {

/// Shows the end panel when a battle of `gameManager` ends: the won part after a win (with the
/// ten-gem badge when the wave paid it), the lost part after a loss. Its object stays shown.
class EndPanel : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;       // the battle it follows
  engine::Handle<engine::GameObject> panel;      // the end panel, hidden until a battle ends
  engine::Handle<engine::GameObject> winPanel;   // shown after a won battle
  engine::Handle<engine::GameObject> losePanel;  // shown after a lost battle
  engine::Handle<engine::GameObject> tenGem;     // the badge of a won tenth wave's ten gems

  /// Shows the panel for a battle that was won (true) or lost.
  void Show(bool won);
  /// The button back to the menu: hides the panel, shows the menu again (GameManager::Menuset),
  /// makes the start button start the next battle (EnableButton) and offers the buy panel
  /// (BuyPanel).
  void BackToMenu();

  void Start() override;
};

}  // namespace scenes
