#include "scenes/EndPanel.h"

#include "battle/GameManager.h"
#include "battle/UIManager.h"
#include "engine/Log.h"

namespace scenes {

void EndPanel::Show(bool won) {
  if (winPanel && winPanel->activeSelf() != won) winPanel->SetActive(won);
  if (losePanel && losePanel->activeSelf() == won) losePanel->SetActive(!won);
  const bool badge = won && screen && screen->GetBool("10gem");
  if (tenGem && tenGem->activeSelf() != badge) tenGem->SetActive(badge);
}

void EndPanel::BackToMenu() {
  engine::Animator* a = screen.get();
  if (!a || !(a->IsInState("Win") || a->IsInState("Lose"))) return;
  GameManager* gm = gameManager.get();
  if (!gm) {
    engine::Debug::LogError("EndPanel: no battle controller to go back to the menu with");
    return;
  }
  a->SetTrigger("Menu");
  UIManager::TakeTransition(a);  // the menu comes back in the frame of the press
  gm->Menuset();
  gm->EnableButton();
  gm->BuyPanel();
}

void EndPanel::Start() {
  if (!gameManager) engine::Debug::LogError("EndPanel: no battle controller on {}", gameObject().name());
  if (!screen) engine::Debug::LogError("EndPanel: no screen animator on {}", gameObject().name());
}

void EndPanel::Update() {
  // The parts stay as they were while the panel slides away to the menu.
  if (engine::Animator* a = screen.get(); a && (a->IsInState("Win") || a->IsInState("Lose")))
    Show(a->IsInState("Win"));
}

}  // namespace scenes
