/*
 * Routes the first activation and a request by type through Set, which switches tabs.
 */
#include "core/Selection.h"

#include "core/SelectionBtn.h"

void Selection::Start() { Set(selectionBtn.get()); }

void Selection::Set(SelectionBtn* btn) {
  // The old tab goes off first, so choosing the current tab again still ends with it on.
  if (SelectionBtn* current = selectionBtn.get()) current->Active(false);
  selectionBtn = btn;
  if (btn) btn->Active(true);
}

void Selection::SetPanel(Types types) {
  int index = static_cast<int>(types);
  if (index < static_cast<int>(Types::gems) || index > static_cast<int>(Types::coin)) return;
  if (index >= static_cast<int>(selectionBtns.size())) return;
  if (SelectionBtn* btn = selectionBtns[static_cast<std::size_t>(index)].get()) Set(btn);
}
