/*
 * Shows, hides and lays out the rows for the list panels built on it.
 */
#include "social/ListPanel.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

void ListPanel::Show() {
  Refresh();
  gameObject().SetActive(true);
}

void ListPanel::Hide() { gameObject().SetActive(false); }

void ListPanel::PlaceRow(engine::GameObject& row, int index) const {
  engine::ui::RectTransform* rect = engine::ui::RectOf(row);
  if (!rect) return;
  // Added to the template's own position, so row 0 stays where the template puts it.
  rect->anchoredPosition.y += rowStep * static_cast<float>(index);
  // The rows' parent (a scroll view's content) grows to hold them.
  if (engine::ui::RectTransform* parent = rect->parentWidget()) {
    // With a rowStep of 40, index 2 needs 120; the parent only grows here and is not shrunk.
    float needed = rowStep * static_cast<float>(index + 1);
    if (parent->size().y < needed) parent->SetSize({parent->size().x, needed});
  }
}

void ListPanel::DestroyRow(engine::GameObject& row) {
  row.SetActive(false);
  row.world().Destroy(&row);
}
