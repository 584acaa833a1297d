#pragma once
// The language of the game's texts: every text the player reads is written in English, and the
// English text is also the key of its translations.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

/// Looks texts up in the selected language, keeps the player's choice under the preference
/// "localize" and tells the screens when the language changes. Long-lived, one copy only.
class LanguageManager : public engine::Component {
 public:
  /// Preferences key of the chosen locale's name.
  static constexpr const char* kLocaleKey = "localize";

  /// The manager; set by the first copy.
  static inline LanguageManager* Instance = nullptr;

  std::string LocalizedStringTable;  // the table that holds every text of the game
  std::string initLocate;            // name of the locale used until the player chooses one
  engine::Event<> ChangedLocalization;  // raised after every selection of a language

  /// The translation of `input` in the selected language; `input` itself when there is none
  /// or anything fails on the way.
  std::string getText(const std::string& input) const;
  /// Selects the first available locale called `name` (none when no locale is) and raises
  /// ChangedLocalization; stores nothing.
  void LocaleSelected(std::string_view name);
  /// Selects the available locale at `index`, stores its name under "localize" and raises
  /// ChangedLocalization. An index outside the list changes nothing and is logged.
  void LocaleSelected(int index);

  /// Takes the one-copy place and selects the stored locale, or initLocate when none is stored.
  void Awake() override;
};
