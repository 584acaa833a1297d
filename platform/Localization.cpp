/*
 * Loads locale documents into string tables and looks texts up in the selected one. Load collects
 * and sorts the files, ParseLocale checks each document, and FromLocales wraps the accepted ones
 * as an initialised system with nothing selected. A locale must then be chosen with SelectLocale
 * before GetLocalizedString finds any text. The selection is an index into locales_, so it means
 * something only for that list.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <fstream>

#include "engine/Log.h"

namespace platform {

Localization Localization::current_;

namespace {

// The type must match exactly; nothing is converted. The result refers into the object passed in,
// which has to stay alive while it is used.
const nlohmann::json& Member(const nlohmann::json& object, const char* name, nlohmann::json::value_t type) {
  auto it = object.find(name);
  if (it == object.end()) throw LocalizationError(fmt::format("the locale has no \"{}\"", name));
  if (it->type() != type) throw LocalizationError(fmt::format("\"{}\" of the locale has the wrong type", name));
  return *it;
}

}  // namespace

Locale Localization::ParseLocale(const nlohmann::json& document) {
  using Type = nlohmann::json::value_t;
  if (!document.is_object()) throw LocalizationError("a locale must be a JSON object");
  Locale locale;
  locale.name = Member(document, "name", Type::string).get<std::string>();
  locale.code = Member(document, "code", Type::string).get<std::string>();
  if (locale.name.empty()) throw LocalizationError("the locale's name is empty");
  for (const auto& [tableName, entries] : Member(document, "tables", Type::object).items()) {
    if (!entries.is_object()) throw LocalizationError(fmt::format("the table \"{}\" is not an object", tableName));
    // Creates the table even when it has no entries, so an empty table is still present in the
    // locale.
    Locale::Table& table = locale.tables[tableName];
    for (const auto& [key, text] : entries.items()) {
      if (!text.is_string())
        throw LocalizationError(fmt::format("the entry \"{}\" of the table \"{}\" is not a string", key, tableName));
      table.emplace(key, text.get<std::string>());
    }
  }
  return locale;
}

Localization Localization::Load(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception, and the load goes on with no files.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) engine::Debug::LogError("the locales folder {} cannot be read: {}", folder.string(), ec.message());
  // Directory order is unspecified; sorting keeps each locale's index the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<Locale> locales;
  for (const auto& path : files) {
    // The try covers one file, so a bad one costs only itself. A file that cannot be opened ends
    // up here too, because parsing empty input throws.
    try {
      std::ifstream in(path, std::ios::binary);
      Locale locale = ParseLocale(nlohmann::json::parse(in));
      // Names identify locales, so of two files with the same name the first in sorted order wins.
      if (std::any_of(locales.begin(), locales.end(), [&](const Locale& l) { return l.name == locale.name; }))
        throw LocalizationError(fmt::format("another locale is already called \"{}\"", locale.name));
      locales.push_back(std::move(locale));
    } catch (const std::exception& e) {
      engine::Debug::LogError("the locale {} is left out: {}", path.string(), e.what());
    }
  }
  return FromLocales(std::move(locales));
}

Localization Localization::FromLocales(std::vector<Locale> locales) {
  Localization l;
  l.locales_ = std::move(locales);
  l.initialized_ = true;
  return l;
}

// Points into locales_, so the pointer must not be kept after this system is replaced or
// destroyed.
const Locale* Localization::selectedLocale() const {
  return selected_ >= 0 ? &locales_[static_cast<std::size_t>(selected_)] : nullptr;
}

void Localization::SelectLocale(int index) {
  // With three locales, 0 to 2 are kept, while 3 or -5 becomes -1.
  selected_ = (index >= 0 && index < static_cast<int>(locales_.size())) ? index : -1;
}

int Localization::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> Localization::GetLocalizedString(std::string_view table, std::string_view key) const {
  const Locale* locale = selectedLocale();
  if (!locale) return std::nullopt;
  auto t = locale->tables.find(table);
  if (t == locale->tables.end()) return std::nullopt;
  auto entry = t->second.find(key);
  // An empty text counts as untranslated, so the caller gets the same answer as for a missing key.
  if (entry == t->second.end() || entry->second.empty()) return std::nullopt;
  return entry->second;
}

}  // namespace platform
