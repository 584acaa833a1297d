#include "battle/UIManager.h"

#include "engine/SceneInstance.h"

void UIManager::ActivePanel(Selection::Types type) {
  for (const engine::Handle<engine::GameObject>& p : panels)
    if (p) p->SetActive(false);
  if (engine::GameObject* shop = shopPanel.get()) {
    if (openMenu) openMenu(*shop);
    else shop->SetActive(true);
  }
  if (Selection* s = selection.get()) s->SetPanel(type);
}

void UIManager::Awake() { engine::PublishInstance(Instance, this); }
