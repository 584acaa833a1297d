/*
 * Lays the rows out afresh in every Update, so a row that is hidden or destroyed gives up its
 * space without anyone telling the list.
 */
#include "scenes/StackedRows.h"

#include "engine/UI.h"

namespace scenes {

void StackedRows::Update() {
  using engine::ui::RectOf;
  float y = 0;
  for (engine::GameObject* row : gameObject().children()) {
    if (!row->IsAlive() || !row->activeSelf()) continue;
    if (engine::ui::RectTransform* rect = RectOf(*row)) rect->Place({0, 0}, {0, y}, rowSize);
    y += rowSize.y + gap;
  }
  // Only the height changes: the list's own y is written back as it was, so a scrolled list stays
  // where it is.
  if (engine::ui::RectTransform* own = RectOf(gameObject()))
    own->Place({0, 0}, {0, own->anchoredPosition.y}, {rowSize.x, y});
}

}  // namespace scenes
