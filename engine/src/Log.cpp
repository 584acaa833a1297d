/*
 * Prints log messages to the console and keeps the latest ones in memory, where LogCapture can
 * read, search or clear them. All of this goes through one LogState, whose mutex is held for both
 * the printing and the storing, so the two follow the same order across threads.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace engine {

namespace {
constexpr std::size_t kKeptLines = 4096;

struct LogState {
  std::mutex mutex;               // log lines may come from worker threads
  std::deque<LogLine> lines;      // most recent last
  bool echo = true;               // also print to the console
  std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("wallguard");
};

LogState& State() {
  // Built on the first call, which C++ makes thread-safe, so the named logger is created just
  // once.
  static LogState state;
  return state;
}
}  // namespace

void detail::WriteLog(LogLevel level, std::string message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    switch (level) {
      case LogLevel::Info: s.console->info(message); break;
      case LogLevel::Warning: s.console->warn(message); break;
      case LogLevel::Error: s.console->error(message); break;
    }
  }
  s.lines.push_back({level, std::move(message)});
  if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

std::vector<LogLine> LogCapture::Lines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

void LogCapture::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

bool LogCapture::Contains(std::string_view text) {
  // Lines takes the lock itself and returns a copy; the search runs unlocked, and locking here too
  // would deadlock.
  for (const LogLine& l : Lines())
    if (l.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) {
  for (const LogLine& l : Lines())
    if (l.level == level && l.message.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::SetConsoleEcho(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

}  // namespace engine
