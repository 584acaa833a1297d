/*
 * Checks how Settings::Load combines a file of defaults with the player's own file, and what
 * happens when either is missing or unreadable. The fixture writes the defaults before each test
 * and leaves the player's file absent, so a test that needs one writes it before calling Load.
 * Load returns the merged values and also writes to the player's file, except when that file is
 * broken. Several tests therefore check both the returned object and the text on disk.
 */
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
  // The temporary stream is closed when the statement ends, so Load sees the complete text.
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
  // Compared as parsed JSON, so spacing and the order of keys may differ between the two files.
  EXPECT_EQ(nlohmann::json::parse(Read(user())), nlohmann::json::parse(Read(defaults())));
}

TEST_F(SettingsTest, ThePlayersValuesWinAndNewDefaultsAreAdded) {
  // Overrides one default, lacks the other and adds a key that the defaults do not know, so one
  // load covers all three ways of merging.
  Write(user(), R"({"timeServiceUrl": "http://127.0.0.1:1234", "extra": "kept"})");
  Settings s = Settings::Load(defaults(), user());
  EXPECT_EQ(s.GetString("timeServiceUrl"), "http://127.0.0.1:1234");
  EXPECT_EQ(s.GetString("cipherKey"), "k");
  // The merge reaches the disk too: the missing default is added, and the unknown key is not
  // dropped.
  auto written = nlohmann::json::parse(Read(user()));
  EXPECT_EQ(written["cipherKey"], "k");
  EXPECT_EQ(written["extra"], "kept");
}

// A player's file that is not a small flat JSON object is left alone and reported without its
// text (it holds the cipher key); the defaults are used.
TEST_F(SettingsTest, ABrokenPlayersFileIsLeftAloneAndReportedWithoutItsText) {
  // The cases below cause errors on purpose, and these need not fill the test's console output.
  engine::LogCapture::SetConsoleEcho(false);
  const std::string secret = "Wg7pL2xQ9vR4tN8sK3mB6hD1fJ5cZ0aY";
  struct Case { const char* name; std::string text; };
  // Each text fails for a different reason: syntax, an unfinished string, a bare word, the wrong
  // top-level type, depth and size. The padding alone is 1 << 20 characters, so the keys and
  // quotes around it push the last one over a megabyte.
  const Case cases[] = {
      {"not JSON", "{ not json"},
      {"a key that never ends", "{\"cipherKey\": \"" + secret},
      {"a value that is not a literal", "{\"cipherKey\": " + secret + "}"},
      {"not an object", "[\"" + secret + "\"]"},
      {"nested 75,000 levels deep", "{\"cipherKey\": \"" + secret + "\", \"x\": " + std::string(75'000, '[') +
                                        std::string(75'000, ']') + "}"},
      {"larger than a megabyte", "{\"cipherKey\": \"" + secret + "\", \"pad\": \"" + std::string(1 << 20, ' ') + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that an error logged for an earlier text cannot satisfy this one.
    engine::LogCapture::Clear();
    Write(user(), c.text);
    Settings s = Settings::Load(defaults(), user());
    EXPECT_EQ(s.GetString("cipherKey"), "k");
    EXPECT_EQ(Read(user()), c.text);
    EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "settings.json"));
    // Looks for the first six characters only, because a parser's message may quote just a
    // fragment of the text near the fault.
    EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, secret.substr(0, 6)));
  }
}

TEST_F(SettingsTest, NestingWithinTheBoundAndBracketsInsideStringsRead) {
  // The real nesting is ten deep: the outer object, eight arrays and the inner object. The string
  // holds 45 opening brackets that are never closed, so a depth count that looked inside strings
  // would see far more levels.
  Write(user(), R"({"deep": [[[[[[[[{"a": 1}]]]]]]]], "text": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[{{{{"})");
  Settings s = Settings::Load(defaults(), user());
  EXPECT_EQ(s.GetString("text").size(), 45u);
  EXPECT_TRUE(s.Has("deep"));
}

TEST_F(SettingsTest, MissingOrMistypedSettingsAreErrors) {
  Settings s(nlohmann::json{{"n", 3}});
  EXPECT_THROW(s.GetString("absent"), platform::SettingsError);
  // The key exists but holds a number, which is an error and not converted to "3".
  EXPECT_THROW(s.GetString("n"), platform::SettingsError);
  EXPECT_EQ(s.GetString("absent", "fallback"), "fallback");
  // A missing file of defaults is an error, unlike a broken player's file, for which the defaults
  // step in.
  EXPECT_THROW(Settings::Load((folder / "none.json").string(), user()), platform::SettingsError);
}

}  // namespace
