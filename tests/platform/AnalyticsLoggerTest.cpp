/*
 * Checks that analytics events end up as JSON lines in a file and as readable lines in the debug
 * log. The fixture gives each test an empty folder and a cleared log; a test logs through a
 * FileAnalyticsLogger, makes it write by flushing or destroying it, and reads the file back with
 * Lines. Failure cases check that the debug log still gets the event when there is no usable file
 * or no logger set.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Log.h"
#include "platform/FileAnalyticsLogger.h"

namespace {

using engine::LogCapture;
using nlohmann::json;

class AnalyticsLoggerTest : public ::testing::Test {
 protected:
  AnalyticsLoggerTest() {
    LogCapture::SetConsoleEcho(false);
    LogCapture::Clear();
    // Removes what an earlier run with the same process id may have left, since the logger appends
    // and old lines would upset the counts.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~AnalyticsLoggerTest() override { std::filesystem::remove_all(folder); }

  std::vector<json> Lines() const {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));  // throws if not JSON
    return out;
  }

  // The process id keeps test processes that run at the same time out of each other's folder. It
  // is declared before path, which is built from it.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wallguard-analytics-" + std::to_string(::getpid()));
  std::string path = (folder / "analytics.log").string();
};

TEST_F(AnalyticsLoggerTest, EachEventIsOneJsonLineWithItsParameter) {
  struct Case {
    std::function<void(platform::AnalyticsLogger&)> log;
    json expected;     // name and parameters
    const char* debug; // the debug log's line
  };
  // Covers the three forms of a call: no parameter, which still writes an empty object, a number,
  // which stays a number in the JSON, and a string.
  const std::vector<Case> cases = {
      {[](auto& l) { l.LogEvent("start_tutorial"); }, {{"name", "start_tutorial"}, {"parameters", json::object()}},
       "Analytics event start_tutorial"},
      {[](auto& l) { l.LogEvent("start_battle", "wave", 12); },
       {{"name", "start_battle"}, {"parameters", {{"wave", 12}}}}, "Analytics event start_battle wave=12"},
      {[](auto& l) { l.LogEvent("apply_ability", "ability", "speedUnits"); },
       {{"name", "apply_ability"}, {"parameters", {{"ability", "speedUnits"}}}},
       "Analytics event apply_ability ability=speedUnits"},
      // A claimed mission is logged under its own text, quotes and all.
      {[](auto& l) { l.LogEvent("Kill \"10\" Slimes 🎯", "day", "day3"); },
       {{"name", "Kill \"10\" Slimes 🎯"}, {"parameters", {{"day", "day3"}}}},
       "Analytics event Kill \"10\" Slimes 🎯 day=day3"},
  };
  {
    platform::FileAnalyticsLogger logger(path);
    for (const Case& c : cases) c.log(logger);
    // The logger is still open while the file is read, so the lines have to be pushed out first.
    logger.Flush();
    std::vector<json> lines = Lines();
    // Fatal on a mismatch, because the loop below indexes lines by case. Matching by index also
    // checks that events keep their order.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(lines[i]["name"], cases[i].expected["name"]);
      EXPECT_EQ(lines[i]["parameters"], cases[i].expected["parameters"]);
      // The time differs on each run, so only its type is checked.
      EXPECT_TRUE(lines[i]["time"].is_string());
      EXPECT_TRUE(LogCapture::Contains(cases[i].debug)) << cases[i].debug;
    }
  }
  // A later run adds to the same file.
  platform::FileAnalyticsLogger next(path);
  next.LogEvent("add_friend");
  next.Flush();
  std::vector<json> lines = Lines();
  // Four cases and one more event make five lines; a logger that truncated the file on opening
  // would leave one.
  ASSERT_EQ(lines.size(), cases.size() + 1);
  EXPECT_EQ(lines.back()["name"], "add_friend");
}

TEST_F(AnalyticsLoggerTest, EventsLoggedBeforeQuittingReachTheFile) {
  {
    // No Flush here: leaving the scope destroys the logger, and that alone must get all 50 lines
    // into the file.
    platform::FileAnalyticsLogger logger(path);
    for (int wave = 1; wave <= 50; ++wave) logger.LogEvent("win_battle", "wave", wave);
  }
  std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.back()["parameters"]["wave"], 50);
}

TEST_F(AnalyticsLoggerTest, AFileThatCannotBeWrittenLeavesTheDebugLog) {
  platform::FileAnalyticsLogger logger(folder.string());  // a folder, not a file
  logger.LogEvent("skip_tutorial");
  // Neither logging nor flushing may throw when the file cannot be opened. The event still reaches
  // the debug log, next to a warning.
  logger.Flush();
  EXPECT_TRUE(LogCapture::Contains("Analytics event skip_tutorial"));
  EXPECT_TRUE(LogCapture::Contains(engine::LogLevel::Warning, "cannot be written"));
}

TEST_F(AnalyticsLoggerTest, WithNoLoggerSetEventsGoToTheDebugLog) {
  // Null means no logger is set, yet Current must still return one that can be called.
  platform::AnalyticsLogger::SetCurrent(nullptr);
  platform::AnalyticsLogger::Current().LogEvent("lose_battle", "wave", 3);
  EXPECT_TRUE(LogCapture::Contains("Analytics event lose_battle wave=3"));
}

}  // namespace
