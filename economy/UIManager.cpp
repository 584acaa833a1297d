#include "economy/UIManager.h"

void UIManager::ActivePanel(Selection::Types type) {
  for (const engine::Handle<engine::GameObject>& p : panels)
    if (p) p->SetActive(false);
  // The world map's camera is told that a menu opened, once the map has its camera.
  if (shopPanel) shopPanel->SetActive(true);
  if (Selection* s = selection.get()) s->SetPanel(type);
}

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
