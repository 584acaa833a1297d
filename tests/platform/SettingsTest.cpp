#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "platform/Settings.h"

using platform::Settings;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    folder = std::filesystem::temp_directory_path() / ("wallguard-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Write(defaults(), R"({"cipherKey": "k", "timeServiceUrl": "https://time.example"})");
  }
  ~SettingsTest() override { std::filesystem::remove_all(folder); }
  std::string defaults() const { return (folder / "default.json").string(); }
  std::string user() const { return (folder / "settings.json").string(); }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
  }
  std::filesystem::path folder;  // the test's files
};

TEST_F(SettingsTest, FirstStartCopiesTheDefaults) {
  Settings s = Settings::Load(defaults(), user());
  EXPECT_EQ(s.GetString("timeServiceUrl"), "https://time.example");
  EXPECT_EQ(nlohmann::json::parse(Read(user())), nlohmann::json::parse(Read(defaults())));
}

TEST_F(SettingsTest, ThePlayersValuesWinAndNewDefaultsAreAdded) {
  Write(user(), R"({"timeServiceUrl": "http://127.0.0.1:1234", "extra": "kept"})");
  Settings s = Settings::Load(defaults(), user());
  EXPECT_EQ(s.GetString("timeServiceUrl"), "http://127.0.0.1:1234");
  EXPECT_EQ(s.GetString("cipherKey"), "k");
  auto written = nlohmann::json::parse(Read(user()));
  EXPECT_EQ(written["cipherKey"], "k");
  EXPECT_EQ(written["extra"], "kept");
}

TEST_F(SettingsTest, ABrokenPlayersFileIsLeftAloneAndReported) {
  engine::LogCapture::SetConsoleEcho(false);
  Write(user(), "{ not json");
  Settings s = Settings::Load(defaults(), user());
  EXPECT_EQ(s.GetString("cipherKey"), "k");
  EXPECT_EQ(Read(user()), "{ not json");
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "settings.json"));
}

TEST_F(SettingsTest, MissingOrMistypedSettingsAreErrors) {
  Settings s(nlohmann::json{{"n", 3}});
  EXPECT_THROW(s.GetString("absent"), platform::SettingsError);
  EXPECT_THROW(s.GetString("n"), platform::SettingsError);
  EXPECT_EQ(s.GetString("absent", "fallback"), "fallback");
  EXPECT_THROW(Settings::Load((folder / "none.json").string(), user()), platform::SettingsError);
}

}  // namespace
