#pragma once
// The debug log (spdlog), with a capture that tests read.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;       // how serious
  std::string message;  // the text as logged
};

namespace detail {
void WriteLog(LogLevel level, std::string message);
}

/// The game's debug log: info, warnings and errors.
namespace Debug {
template <class... A>
void Log(fmt::format_string<A...> f, A&&... a) {
  detail::WriteLog(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  detail::WriteLog(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  detail::WriteLog(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
}  // namespace Debug

/// Keeps the most recent log lines in memory so that tests and the debug panel can read them.
class LogCapture {
 public:
  /// Lines logged since the last Clear (at most the latest few thousand).
  static std::vector<LogLine> Lines();
  static void Clear();
  /// True when a line of `level` (or any level when omitted) contains `text`.
  static bool Contains(std::string_view text);
  static bool Contains(LogLevel level, std::string_view text);
  /// Stops or resumes echoing the log to the console (tests keep the output short).
  static void SetConsoleEcho(bool on);
};

}  // namespace engine
