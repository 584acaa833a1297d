#pragma once
// A label whose text is set from outside (buttons and events of the scene).
#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

/// Sets the text of its label.
class SetText : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // the label

  /// Shows `txt` in the label.
  void SetString(const std::string& txt);
};
