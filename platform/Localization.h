#pragma once
// The localisation system: the locales the game ships, each with string tables keyed by the
// English text, and the locale selected now. Locales are data files in the game's "locales"
// folder, one JSON document per locale.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A locale document that does not have the expected shape.
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One language: its name as the player sees it (also its identity: the name is what the game
/// stores), a short code, and its string tables by table name.
struct Locale {
  using Table = std::map<std::string, std::string, std::less<>>;  // English text -> translation
  std::string name;                                   // e.g. "Français"; unique among locales
  std::string code;                                   // e.g. "fr"
  std::map<std::string, Table, std::less<>> tables;  // by table name
};

/// The locales and the selection. Not initialised until a folder has been loaded; a default
/// constructed system has no locales and selects none.
class Localization {
 public:
  Localization() = default;

  /// Reads every "*.json" of `folder`, in the order of their file names. A file that does not
  /// parse or has the wrong shape is left out and reported in the log; a missing folder gives
  /// no locales. Initialised afterwards in every case.
  static Localization Load(const std::filesystem::path& folder);
  /// A locale from its document: {"name": ..., "code": ..., "tables": {table: {key: text}}};
  /// throws LocalizationError when a part is missing or not of its type.
  static Locale ParseLocale(const nlohmann::json& document);
  /// A system that holds exactly `locales`, initialised (tests and tools).
  static Localization FromLocales(std::vector<Locale> locales);

  /// True once the locales have been loaded.
  bool initialized() const { return initialized_; }
  /// Every locale, in the system's order.
  const std::vector<Locale>& availableLocales() const { return locales_; }
  /// The selected locale, or nullptr when none is.
  const Locale* selectedLocale() const;
  /// Position of the selected locale in availableLocales(), or -1.
  int selectedIndex() const { return selected_; }
  /// Selects the locale at `index`; any index outside the list selects none.
  void SelectLocale(int index);
  /// Position of the first locale called `name`, or -1.
  int IndexOf(std::string_view name) const;

  /// The text of `key` in `table` of the selected locale; nothing when no locale is selected,
  /// the table or the entry is missing, or the entry is empty.
  std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) const;

  /// The system the game uses (not initialised until the app or a test sets one).
  static Localization& Current() { return current_; }
  static void SetCurrent(Localization l) { current_ = std::move(l); }

 private:
  std::vector<Locale> locales_;  // in the system's order
  int selected_ = -1;            // index into locales_, -1: none
  bool initialized_ = false;     // loaded
  static Localization current_;  // the game's system
};

}  // namespace platform
