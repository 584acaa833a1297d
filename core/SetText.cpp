/*
 * Writes a given string into the linked label, if there is one.
 */
#include "core/SetText.h"

void SetText::SetString(const std::string& txt) {
  if (engine::ui::Text* label = text.get()) label->text = txt;
}
