#pragma once
// The end of an invade battle: the city taken or the troop lost, and the way back to the map.
#include "engine/Component.h"
#include "engine/GameObject.h"

class GameManager;

namespace scenes {

/// Shows `panel` when the battle of `gameManager` ends, with its won or its lost part. Its own
/// object stays shown.
class InvadeEndPanel : public engine::Component {
 public:
  engine::Handle<GameManager> gameManager;       // the battle it follows
  engine::Handle<engine::GameObject> panel;      // the end panel, hidden until the end
  engine::Handle<engine::GameObject> winPanel;   // its part after a won battle
  engine::Handle<engine::GameObject> losePanel;  // its part after a lost battle

  /// Shows the panel with the part for a battle that was won (true) or lost.
  void Show(bool won);

  void Start() override;
};

}  // namespace scenes
