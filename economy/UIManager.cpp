#include "economy/UIManager.h"

#include "economy/CameraMovement.h"

void UIManager::ActivePanel(Selection::Types type) {
  for (const engine::Handle<engine::GameObject>& p : panels)
    if (p) p->SetActive(false);
  // Opening the shop also marks a menu open, which holds the world map's camera still.
  if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(shopPanel.get(), true);
  else if (shopPanel) shopPanel->SetActive(true);
  if (Selection* s = selection.get()) s->SetPanel(type);
}

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
