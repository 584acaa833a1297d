#pragma once
// The game's settings: one JSON file in the per-user folder, seeded from the defaults that ship
// with the game.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A settings file that cannot be read, or a setting that is missing or of the wrong type.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Named values (service hosts, links, the save cipher key, ...). Read-only once loaded.
class Settings {
 public:
  Settings() = default;
  /// Settings from a JSON object; throws SettingsError when `values` is not an object.
  explicit Settings(nlohmann::json values);

  /// Reads the defaults at `defaultsPath` (which must exist), lays the player's file at
  /// `userPath` over them and writes the merged result back to `userPath`, so that the player's
  /// file gains settings that new versions add. A player's file that does not parse is left
  /// untouched and reported in the log; the defaults are used then.
  static Settings Load(const std::string& defaultsPath, const std::string& userPath);

  /// The string setting `key`; throws SettingsError when it is missing or not a string.
  std::string GetString(std::string_view key) const;
  /// The string setting `key`, or `fallback` when it is missing.
  std::string GetString(std::string_view key, std::string_view fallback) const;
  bool Has(std::string_view key) const;
  const nlohmann::json& values() const { return values_; }

  /// The settings the game uses now (empty until the app or a test sets them).
  static const Settings& Current() { return current_; }
  static void SetCurrent(Settings s) { current_ = std::move(s); }

 private:
  nlohmann::json values_ = nlohmann::json::object();  // every setting by name
  static Settings current_;                             // the game's settings
};

}  // namespace platform
