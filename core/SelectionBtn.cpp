/*
 * Passes a button click to the group, whose Set then calls Active on the tab that leaves and on
 * the one that arrives.
 */
#include "core/SelectionBtn.h"

#include "core/Selection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void SelectionBtn::Start() {
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { BtnClick(); });
}

void SelectionBtn::Active(bool isActive) {
  if (engine::GameObject* p = panel.get()) p->SetActive(isActive);
  if (engine::GameObject* g = glow.get()) g->SetActive(isActive);
  // A tab going off leaves the scroll view's content alone; the next tab switched on replaces it.
  if (!isActive) return;
  Selection* group = selection.get();
  engine::ui::ScrollRect* view = group ? group->GetScrollRect() : nullptr;
  if (view && panel) view->content = engine::ui::RectOf(*panel);
}

void SelectionBtn::BtnClick() {
  if (Selection* group = selection.get()) group->Set(this);
}
