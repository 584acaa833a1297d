/*
 * Start subscribes Show to the battle's end event, and Show picks the result part before it
 * reveals the panel that holds it.
 */
#include "scenes/InvadeEndPanel.h"

#include "battle/GameManager.h"
#include "engine/Log.h"

namespace scenes {

void InvadeEndPanel::Show(bool won) {
  if (winPanel) winPanel->SetActive(won);
  if (losePanel) losePanel->SetActive(!won);
  if (panel) panel->SetActive(true);
}

void InvadeEndPanel::Start() {
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Debug::LogError("InvadeEndPanel: no battle controller on {}", gameObject().name());
    // Without a battle there is no event to follow.
    return;
  }
  whileAlive().Add(gm->BattleEnd, [this](engine::Object*, bool won) { Show(won); });
}

}  // namespace scenes
