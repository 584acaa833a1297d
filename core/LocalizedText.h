#pragma once
// A label that shows its English text in the selected language and follows every change of it.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class LanguageManager;

/// Waits until the language manager exists, then draws `key` through getText into its label and
/// draws again on every ChangedLocalization while it is active.
class LocalizedText : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // the label; unset: the Text on this object
  std::string key;                        // the English text; empty: the label's text at first

  /// Sets a new English text and draws it.
  void SetKey(std::string english);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Subscribe();
  void Draw();
  engine::RoutineHandle waiting_;  // the routine that waits for the manager
};
