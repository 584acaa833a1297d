/*
 * Turns a choice of locale into the selected locale and announces it, so that listeners can fetch
 * their texts again through getText. Start-up selects by name, from the preference or else from
 * initLocate; a choice by index is the path that writes the preference.
 */
#include "core/LanguageManager.h"

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"

void LanguageManager::Awake() {
  // A losing copy leaves here, before it can select a locale or raise the event.
  if (!engine::ClaimLongLivedInstance(Instance, this)) return;
  platform::Preferences& prefs = platform::Prefs();
  LocaleSelected(std::string_view(prefs.HasKey(kLocaleKey) ? prefs.GetString(kLocaleKey) : initLocate));
}

std::string LanguageManager::getText(const std::string& input) const {
  try {
    if (auto text = platform::Localization::Current().GetLocalizedString(LocalizedStringTable, input)) return *text;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("the text \"{}\" stays untranslated: {}", input, e.what());
  }
  return input;
}

void LanguageManager::LocaleSelected(std::string_view name) {
  platform::Localization& system = platform::Localization::Current();
  system.SelectLocale(system.IndexOf(name));
  if (system.selectedIndex() < 0) engine::Debug::LogWarning("no locale is called \"{}\"", name);
  ChangedLocalization.Raise(this);
}

void LanguageManager::LocaleSelected(int index) {
  platform::Localization& system = platform::Localization::Current();
  if (index < 0 || index >= static_cast<int>(system.availableLocales().size())) {
    engine::Debug::LogWarning("there is no locale at {}", index);
    return;
  }
  system.SelectLocale(index);
  // Storing the name rather than the index keeps the choice valid when the list of locales changes
  // order.
  platform::Prefs().SetString(kLocaleKey, system.selectedLocale()->name);
  ChangedLocalization.Raise(this);
}
