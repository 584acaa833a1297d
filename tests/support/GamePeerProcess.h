#pragma once
// One headless game as a process of its own (the game peer), played by a test through its line
// script: each command's answer lines, and whether it ended with "ok".
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "server/ChildProcess.h"

namespace wgtest {

class GamePeerProcess {
 public:
  /// Starts a game on the data folder `data` with the settings `settings` ("key=value" each).
  GamePeerProcess(const std::string& data, const std::vector<std::string>& settings, unsigned seed = 1)
      : log_(data + "/peer.log"), process_(Arguments(data, settings, seed), true) {
    std::signal(SIGPIPE, SIG_IGN);
    started_ = process_.started() && Read().ok;
  }

  struct Answer {
    bool ok = false;                 // the last line starts with "ok"
    std::vector<std::string> lines;  // every line, the last one included
    /// The lines that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const {
      std::vector<std::string> out;
      for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
      return out;
    }
  };

  bool started() const { return started_; }

  /// Sends one command and reads its answer.
  Answer Do(const std::string& command) {
    if (!process_.WriteLine(command)) return {};
    Answer a = Read();
    if (!a.ok) ADD_FAILURE() << "\"" << command << "\" answered " << ::testing::PrintToString(a.lines) << "\n" << LogTail();
    return a;
  }
  /// Sends one command whose failure the test expects or tolerates.
  Answer Try(const std::string& command) {
    if (!process_.WriteLine(command)) return {};
    return Read();
  }
  /// The game's state report.
  Answer State() { return Do("state"); }

  /// Kills the game at once, as a device that drops off the network.
  void Kill() {
    process_.Signal(SIGKILL);
    process_.Wait();
  }
  /// Asks the game to quit and waits for it; its exit status.
  int Quit() {
    Try("quit");
    return process_.Wait();
  }
  /// The last lines of the game's debug log.
  std::string LogTail(std::size_t lines = 40) const {
    std::ifstream in(log_);
    std::vector<std::string> all;
    for (std::string l; std::getline(in, l);) all.push_back(l);
    std::ostringstream out;
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out << all[i] << "\n";
    return "the game's log (" + log_ + ") ends:\n" + out.str();
  }

 private:
  static std::vector<std::string> Arguments(const std::string& data, const std::vector<std::string>& settings,
                                            unsigned seed) {
    std::vector<std::string> argv = {WG_GAME_PEER, "--data", data, "--seed", std::to_string(seed), "--log",
                                     data + "/peer.log"};
    for (const std::string& s : settings) {
      argv.push_back("--setting");
      argv.push_back(s);
    }
    return argv;
  }
  Answer Read() {
    Answer a;
    // A wait of the script is bounded by the game itself; this only guards against a game that hangs.
    while (auto line = process_.ReadLine(std::chrono::seconds(180))) {
      a.lines.push_back(*line);
      if (line->rfind("ok", 0) == 0 || line->rfind("error", 0) == 0) {
        a.ok = line->rfind("ok", 0) == 0;
        break;
      }
    }
    return a;
  }

  std::string log_;
  ChildProcess process_;
  bool started_ = false;
};

}  // namespace wgtest
