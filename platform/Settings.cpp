/*
 * Builds the settings by laying the player's JSON file over the shipped defaults, one top-level
 * name at a time. Load reads both files through ReadJsonFile, which checks size, nesting and shape
 * before a value is used. A fault in the defaults throws to the caller, while a SettingsError from
 * reading the player's file falls back to the defaults. The getters then look names up in the
 * merged object.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/Log.h"

namespace platform {

Settings Settings::current_;

namespace {

// Settings are a flat list of names; these bounds keep a damaged or hostile file from exhausting
// the stack (the merge copies recursively) or the memory.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
constexpr int kMaxDepth = 32;

// The deepest nesting of arrays and objects in `text`, counted outside strings; stops early once
// `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
  // For {"a":[1]} the result is 2; brackets inside a string count for nothing.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// The file's JSON object. The errors name the file and the place of a fault, never its text: the
// file holds the cipher key.
nlohmann::json ReadJsonFile(const std::string& path) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw SettingsError("cannot open the settings file " + path);
  // Checked before the buffer is allocated, so an oversized file never reaches memory.
  if (size > kMaxFileBytes)
    throw SettingsError("the settings file " + path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError("cannot open the settings file " + path);
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Keeps only the bytes really read, in case the file shrank after its size was taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (NestingDepth(text, kMaxDepth) > kMaxDepth)
    throw SettingsError("the settings file " + path + " nests deeper than " + std::to_string(kMaxDepth) + " levels");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message can quote the file's text, so only the byte position is passed on.
    throw SettingsError("the settings file " + path + " is not JSON (fault at byte " + std::to_string(e.byte) + ")");
  }
  if (!j.is_object()) throw SettingsError("the settings file " + path + " does not hold a JSON object");
  return j;
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw SettingsError("cannot write the settings file " + temp);
  }
  // The block above has closed the stream by now. The rename replaces the old file in one step, so
  // a reader finds the old settings or the new ones, not a half-written mix.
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
  // Whole values are replaced and nested objects are not merged. Defaults {"a":1,"b":2} under a
  // player's {"b":3,"c":4} give {"a":1,"b":3,"c":4}.
  for (auto& [name, value] : user.items()) merged[name] = value;
  // The two differ only when the defaults hold a name that the player's file lacks, so a complete
  // file is not rewritten.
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
  // The fallback covers a missing name only; a value that is present but not a string still
  // throws.
  return Has(key) ? GetString(key) : std::string(fallback);
}

bool Settings::Has(std::string_view key) const { return values_.contains(key); }

}  // namespace platform
