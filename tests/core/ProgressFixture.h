#pragma once
// A test world with its own preferences database, settings and the progress store's scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/Helper.h"
#include "core/SaveSerial.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "support/Harness.h"

namespace wgtest {

constexpr const char* kTestKey = "0123456789abcdef0123456789ABCDEF";  // the tests' cipher key

/// Settings for tests: the test key and a time service on `timeUrl`.
inline void UseTestSettings(const std::string& timeUrl = "http://127.0.0.1:9") {
  platform::Settings::SetCurrent(platform::Settings(
      nlohmann::json{{"cipherKey", kTestKey}, {"timeServiceUrl", timeUrl}, {"tlsCaFile", ""}, {"adAppKey", "1c7e9a3f5"}}));
}

/// A fresh folder with a preferences database that is the game's store while the test runs.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    folder = std::filesystem::temp_directory_path() /
             ("wallguard-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    UseTestSettings();
    OpenPrefs();
  }
  ~ProgressTest() override {
    h.reset();
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
    std::filesystem::remove_all(folder);
  }

  std::string dbPath() const { return (folder / "preferences.db").string(); }
  void OpenPrefs() {
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
    prefs = std::make_unique<platform::SqlitePreferences>(dbPath());
    platform::Preferences::SetCurrent(prefs.get());
  }
  /// An empty preferences database in place of the test's one.
  void FreshPrefs() {
    h.reset();
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    OpenPrefs();
  }
  /// Starts a world whose start scene holds the progress store.
  SaveSerial& StartStore() {
    h = std::make_unique<Harness>();
    h->LoadScene([](engine::World& w) { w.CreateObject("SaveSerial")->AddComponent<SaveSerial>(); });
    return *SaveSerial::Instance;
  }
  /// The record as stored under "save" now.
  SaveData Stored() const { return *Helper::Deserialize<SaveData>(prefs->GetString("save")); }

  std::filesystem::path folder;                       // the test's own folder
  std::unique_ptr<platform::SqlitePreferences> prefs; // the game's store
  std::unique_ptr<Harness> h;                         // the world, once started
};

}  // namespace wgtest
