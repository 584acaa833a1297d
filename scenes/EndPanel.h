#pragma once
// The end of a battle on the battle screen: won or lost, and the way back to the menu.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class GameManager;

namespace scenes {

/// The end panel's contents by the screen animator's state: the won part in "Win" (with the
/// ten-gem badge when "10gem" is set), the lost part in "Lose". The panel itself slides in and out
/// with the screen (ScreenPanel). Its object stays shown.
class EndPanel : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;       // the battle it follows
  engine::Handle<engine::Animator> screen;       // the main screen animator
  engine::Handle<engine::GameObject> winPanel;   // shown after a won battle
  engine::Handle<engine::GameObject> losePanel;  // shown after a lost battle
  engine::Handle<engine::GameObject> tenGem;     // the badge of a won tenth wave's ten gems

  /// Shows the part for a battle that was won (true) or lost.
  void Show(bool won);
  /// The button back to the menu: the screen goes back to the menu (trigger "Menu"), the menu
  /// shows again (GameManager::Menuset), the start button starts the next battle (EnableButton)
  /// and the buy panel may be offered (BuyPanel). Nothing unless the end panel is up.
  void BackToMenu();

  void Start() override;
  void Update() override;
};

}  // namespace scenes
