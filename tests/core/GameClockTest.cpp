// The game program on a fresh machine: its own services server answers the clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// One starting state of the player's data folder. The name becomes part of both the test's name
// and its temporary folder, so it must be unique and suit both.
struct Machine {
  const char* name;
  const char* settings;  // the player's settings.json before the start; nullptr: none
};

// GoogleTest picks this up by overload lookup and prints the name instead of the struct's raw
// bytes.
void PrintTo(const Machine& m, std::ostream* os) { *os << m.name; }

class GameClockTest : public ::testing::TestWithParam<Machine> {
 protected:
  GameClockTest() {
    // Case name and process id keep parallel runs apart; the removal below clears what an aborted
    // run with the same id left behind.
    home = fs::temp_directory_path() / ("wallguard-clock-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    folder = home / "Pelmar" / "Wallguard";
    fs::create_directories(folder);
  }
  ~GameClockTest() override { fs::remove_all(home); }

  fs::path home;
  fs::path folder;
};

// Runs the game headless for four seconds on `home`; its exit status and what it printed.
int RunGame(const fs::path& home, std::string& output) {
  // XDG_DATA_HOME sends the game to the test's folder instead of the user's. popen captures
  // standard output only, so 2>&1 adds the error stream to it.
  std::string command = "XDG_DATA_HOME='" + home.string() + "' '" WG_GAME "' --headless --frames 240 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  char buf[4096];
  // Reads to end of file before pclose, so the game cannot stall on a full pipe or lose its reader
  // while it still prints.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
  int status = ::pclose(pipe);
  // A death by signal maps to 128 plus its number, as shells do: signal 11 gives 139, which no
  // test takes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_P(GameClockTest, TheClockAnswersWithoutAnAddressOfTheInternet) {
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the game starts.
  if (GetParam().settings) std::ofstream(folder / "settings.json") << GetParam().settings;
  std::string output;
  ASSERT_EQ(RunGame(home, output), 0) << output;
  EXPECT_NE(output.find("the game's own server at https://127.0.0.1:"), std::string::npos) << output;
  EXPECT_NE(output.find("Time service answered"), std::string::npos) << output;
  EXPECT_EQ(output.find("Time service:"), std::string::npos) << output;
  nlohmann::json stored = nlohmann::json::parse(std::ifstream(folder / "settings.json"));
  // The "?" default tells a missing key from an empty one: the game must have written servicesUrl
  // itself, even where the file held only the older timeServiceUrl.
  EXPECT_EQ(stored.value("servicesUrl", "?"), "");
}

// A standalone services server started as its own process on a free port.
class StandaloneServer {
 public:
  // Forks the server with its standard output on a pipe and blocks until the first line arrives.
  // If the program cannot start, the pipe ends without a line and the address stays empty, which
  // the caller has to check.
  explicit StandaloneServer(const fs::path& data) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::execl(WG_SERVICES, WG_SERVICES, "--data", data.c_str(), "--port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // The first line says where it listens: "wallguard-services: listening on https://...:PORT (port N); ..."
    std::FILE* lines = ::fdopen(out[0], "r");
    char line[1024] = {};
    if (std::fgets(line, sizeof line, lines)) {
      std::string text = line;
      // 13 is the length of "listening on "; the address runs from there to the next space. Both
      // searches are checked before the cut, so an unexpected line leaves the address empty.
      auto at = text.find("listening on ");
      auto end = text.find(' ', at + 13);
      if (at != std::string::npos && end != std::string::npos) url_ = text.substr(at + 13, end - at - 13);
    }
    std::fclose(lines);
  }
  // The check matters because pid_ is -1 when no process was started, and kill with -1 would
  // signal every process the user may signal. waitpid then reaps the child, so the server has
  // ended when this returns.
  ~StandaloneServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

TEST(GameClockRemote, TheSettingsPointTheGameAtAStandaloneServer) {
  const fs::path home = fs::temp_directory_path() / ("wallguard-clock-remote-" + std::to_string(::getpid()));
  fs::remove_all(home);
  const fs::path folder = home / "Pelmar" / "Wallguard";
  fs::create_directories(folder);
  {
    // The inner scope ends the server before its data folder, which lies under home, is removed.
    StandaloneServer server(home / "server");
    ASSERT_FALSE(server.url().empty());
    // The port is chosen at start, so the settings can only be written once the server runs. The
    // game is pointed at the certificate in the server's own data folder to verify the connection.
    nlohmann::json settings{{"servicesUrl", server.url()}, {"tlsCaFile", (home / "server" / "services-cert.pem").string()}};
    std::ofstream(folder / "settings.json") << settings.dump();
    std::string output;
    ASSERT_EQ(RunGame(home, output), 0) << output;
    EXPECT_EQ(output.find("the game's own server"), std::string::npos) << output;
    EXPECT_NE(output.find("Time service answered"), std::string::npos) << output;
  }
  fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Machines, GameClockTest,
                         ::testing::Values(Machine{"Fresh", nullptr},
                                           Machine{"EarlierVersion", R"({"timeServiceUrl": "https://worldtimeapi.org"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
