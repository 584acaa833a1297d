#pragma once
// The machine's time zone set for one test, and the time service's wall clock worked out apart
// from the game's code.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "core/DateTime.h"

namespace wgtest {

/// Sets the machine's zone (a POSIX TZ value such as "WGT+3", three hours west of UTC) while it
/// lives, then puts the earlier one back.
class MachineZone {
 public:
  explicit MachineZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~MachineZone() {
    if (saved_) ::setenv("TZ", saved_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  MachineZone(const MachineZone&) = delete;
  MachineZone& operator=(const MachineZone&) = delete;

 private:
  std::optional<std::string> saved_;  // TZ before, if it was set
};

/// The wall clock of Asia/Colombo (UTC+05:30) now, without a zone.
inline DateTime ColomboNow() { return DateTime(DateTime::UtcNow().Ticks() + 330 * DateTime::TicksPerMinute); }

/// The time service's answer for the wall clock `t` of its zone.
inline std::string ColomboAnswer(const DateTime& t) {
  return fmt::format(R"({{"datetime":"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.000+05:30","week_number":"1"}})", t.Year(),
                     t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

}  // namespace wgtest
