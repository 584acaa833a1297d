#include "economy/TroopManager.h"

void TroopManager::ActivePanel(int l) {
  level = l;
  if (panel) panel->SetActive(true);
}

void TroopManager::Awake() { Instance = this; }

void TroopManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
