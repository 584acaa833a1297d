#include "platform/Settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace platform {

Settings Settings::current_;

namespace {

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError("cannot open the settings file " + path);
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw SettingsError("the settings file " + path + " does not hold a JSON object");
    return j;
  } catch (const nlohmann::json::exception& e) {
    throw SettingsError("the settings file " + path + " does not parse: " + e.what());
  }
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw SettingsError("cannot write the settings file " + temp);
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

Settings::Settings(nlohmann::json values) : values_(std::move(values)) {
  if (!values_.is_object()) throw SettingsError("settings must be a JSON object");
}

Settings Settings::Load(const std::string& defaultsPath, const std::string& userPath) {
  nlohmann::json merged = ReadJsonFile(defaultsPath);
  if (!std::filesystem::exists(userPath)) {
    WriteFileAtomically(userPath, merged.dump(2) + "\n");
    return Settings(std::move(merged));
  }
  nlohmann::json user;
  try {
    user = ReadJsonFile(userPath);
  } catch (const SettingsError& e) {
    engine::Debug::LogError("{}; the default settings are used and the file is left as it is", e.what());
    return Settings(std::move(merged));
  }
  for (auto& [name, value] : user.items()) merged[name] = value;
  if (merged != user) WriteFileAtomically(userPath, merged.dump(2) + "\n");
  return Settings(std::move(merged));
}

std::string Settings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw SettingsError("the setting \"" + std::string(key) + "\" is missing");
  if (!it->is_string()) throw SettingsError("the setting \"" + std::string(key) + "\" is not a string");
  return it->get<std::string>();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  return Has(key) ? GetString(key) : std::string(fallback);
}

bool Settings::Has(std::string_view key) const { return values_.contains(key); }

}  // namespace platform
