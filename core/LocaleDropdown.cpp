/*
 * Waits for the localisation system, lists its locales in their own order and only then listens to
 * the control. Option positions therefore equal locale indices, which is what LocaleSelected(int)
 * expects.
 */
#include "core/LocaleDropdown.h"

#include <string>
#include <vector>

#include "core/LanguageManager.h"
#include "engine/Log.h"
#include "platform/Localization.h"

void LocaleDropdown::Start() {
  if (!dropdown) dropdown = GetComponent<engine::ui::Dropdown>();
  StartCoroutine(Fill());
}

engine::Routine LocaleDropdown::Fill() {
  co_await engine::WaitUntilHolds{[] { return platform::Localization::Current().initialized(); }};
  engine::ui::Dropdown* d = dropdown.get();
  if (!d) co_return;

  const platform::Localization& system = platform::Localization::Current();
  std::vector<std::string> names;
  for (const platform::Locale& locale : system.availableLocales()) names.push_back(locale.name);
  d->ClearOptions();
  d->AddOptions(names);
  // With no locale selected the index is negative; the first option is then shown, though nothing
  // gets selected by it.
  d->SetValueWithoutNotify(system.selectedIndex() < 0 ? 0 : system.selectedIndex());

  whileAlive().Add(d->onValueChanged, [](int index) {
    if (LanguageManager::Instance) LanguageManager::Instance->LocaleSelected(index);
    else engine::Debug::LogWarning("a language was chosen while there is no language manager");
  });
}
