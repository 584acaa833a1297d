/*
 * Answers with the current time as Colombo wall-clock text, along with the Unix time and the ISO
 * week. The route reads the clock and Answer does the formatting, so a given instant yields the
 * same answer.
 */
#include "server/time/TimeService.h"

#include <ctime>

namespace services {

namespace {
constexpr auto kColomboOffset = std::chrono::hours(5) + std::chrono::minutes(30);  // the zone has no daylight saving
}

void TimeService::AddRoutes(Router& router) {
  router.Get("/api/timezone/Asia/Colombo", Access::Public,
             [](const ApiRequest&) { return Answer(std::chrono::system_clock::now()); });
}

nlohmann::json TimeService::Answer(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Shifting the instant by 19800 seconds makes gmtime_r return local fields: 10:50:11 UTC reads
  // as 16:20:11. unixtime below uses the unshifted value.
  const auto local = now + kColomboOffset;
  const auto seconds = floor<std::chrono::seconds>(local);
  const auto micros = duration_cast<microseconds>(local - seconds).count();
  std::time_t t = system_clock::to_time_t(seconds);
  std::tm fields{};
  gmtime_r(&t, &fields);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &fields);
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%06lld", static_cast<long long>(micros));
  // %V is the ISO week as two digits, so 2024-05-01 gives "18".
  char week[8];
  std::strftime(week, sizeof week, "%V", &fields);
  return {{"datetime", std::string(stamp) + fraction + "+05:30"},
          {"timezone", "Asia/Colombo"},
          {"utc_offset", "+05:30"},
          {"unixtime", duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()},
          {"week_number", week}};
}

}  // namespace services
