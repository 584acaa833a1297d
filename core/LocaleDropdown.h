#pragma once
// The language drop-down of the settings screen.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Dropdown.h"

/// Fills its drop-down with the available locales once the localisation system is ready, shows
/// the selected one, and from then on hands every choice to LanguageManager::LocaleSelected.
/// Filling the drop-down stores nothing and raises nothing.
class LocaleDropdown : public engine::Component {
 public:
  engine::Handle<engine::ui::Dropdown> dropdown;  // the control; unset: the one on this object

  /// Starts the routine that fills the drop-down.
  void Start() override;

 private:
  engine::Routine Fill();
};
