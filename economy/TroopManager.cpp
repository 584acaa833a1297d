#include "economy/TroopManager.h"

#include "engine/SceneInstance.h"

void TroopManager::ActivePanel(int l) {
  level = l;
  if (panel) panel->SetActive(true);
}

void TroopManager::Awake() { engine::PublishInstance(Instance, this); }
