// The game program started on a data folder whose preferences database is damaged, out of
// reach or held by another copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

struct Start {
  const char* name;
  std::function<void(const fs::path& folder)> prepare;  // the game's data folder before the start
  int status;                                            // the exit status the game must give
  const char* says;                                      // what its output must contain
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class GameStartTest : public ::testing::TestWithParam<Start> {
 protected:
  GameStartTest() {
    home = fs::temp_directory_path() / ("wallguard-start-" + std::string(GetParam().name) + "-" +
                                        std::to_string(::getpid()));
    fs::remove_all(home);
    folder = home / "Pelmar" / "Wallguard";
    fs::create_directories(folder);
  }
  ~GameStartTest() override { fs::remove_all(home); }

  /// Runs one frame of the game headless; returns its exit status and fills `output`.
  int RunGame() {
    std::string command = "XDG_DATA_HOME='" + home.string() + "' '" WG_GAME "' --headless --frames 1 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path home;       // $XDG_DATA_HOME of the run
  fs::path folder;     // the game's data folder in it
  std::string output;  // what the game printed
};

std::unique_ptr<platform::SqlitePreferences> otherCopy;  // holds the folder in the already-running case

TEST_P(GameStartTest, StartsOrSaysWhyNot) {
  GetParam().prepare(folder);
  const fs::path db = folder / "preferences.db";
  std::string before;
  if (fs::is_regular_file(db)) before = (std::stringstream() << std::ifstream(db, std::ios::binary).rdbuf()).str();

  EXPECT_EQ(RunGame(), GetParam().status) << output;
  EXPECT_NE(output.find(GetParam().says), std::string::npos) << output;
  if (GetParam().status != 0 && fs::is_regular_file(db))
    EXPECT_TRUE((std::stringstream() << std::ifstream(db, std::ios::binary).rdbuf()).str() == before) << "left alone";
  if (GetParam().status != 0) EXPECT_FALSE(fs::exists(folder / "preferences.db.damaged-1"));
  otherCopy.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GameStartTest,
    ::testing::Values(
        Start{"ADamagedDatabase",
              [](const fs::path& folder) {
                std::ofstream(folder / "preferences.db", std::ios::binary) << std::string(8192, 'Z');
              },
              0, "preferences.db.damaged-1"},
        Start{"AFolderInPlaceOfTheDatabase",
              [](const fs::path& folder) { fs::create_directories(folder / "preferences.db"); }, 1,
              "cannot open the preferences database"},
        Start{"AnotherCopyRunning",
              [](const fs::path& folder) {
                otherCopy = std::make_unique<platform::SqlitePreferences>((folder / "preferences.db").string());
                otherCopy->SetInt("music", 0);
                otherCopy->Flush();
              },
              1, "already running"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
