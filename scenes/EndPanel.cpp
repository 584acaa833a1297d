#include "scenes/EndPanel.h"

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "engine/Log.h"

namespace scenes {

void EndPanel::Show(bool won) {
  if (winPanel) winPanel->SetActive(won);
  if (losePanel) losePanel->SetActive(!won);
  if (tenGem) tenGem->SetActive(won && UIManager::Instance && UIManager::Instance->tenGem);
  if (panel) panel->SetActive(true);
}

void EndPanel::BackToMenu() {
  if (panel) panel->SetActive(false);
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Debug::LogError("EndPanel: no battle controller to go back to the menu with");
    return;
  }
  gm->Menuset();
  gm->EnableButton();
  gm->BuyPanel();
}

void EndPanel::Start() {
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Debug::LogError("EndPanel: no battle controller to follow on {}", gameObject().name());
    return;
  }
  whileAlive().Add(gm->BattleEnd, [this](engine::Object*, bool won) { Show(won); });
}

}  // namespace scenes
