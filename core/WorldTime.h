#pragma once
// The network clock: the time of one fixed zone from a public time service, plus the real time
// that has passed since the app started, so that changing the phone's date changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/HttpClient.h"

/// The long-lived clock of the streaks and the bank. Asks the time service once per run of the
/// app and tries again every second of game time until it answers. Its time is always the wall
/// clock of the service's zone (UTC+05:30, without a zone): until the answer comes it is the
/// machine's universal time plus 05:30, so that stamps taken before and after share one base.
class WorldTime : public engine::Component {
 public:
  /// The answer of the time service; only `datetime` is read.
  struct TimeData {
    std::string datetime;     // date and time of day of the requested zone
    std::string week_number;  // part of the answer, not used
  };

  /// Path of the request on the time service's host.
  static constexpr std::string_view kRequestPath = "/api/timezone/Asia/Colombo";
  /// How far the service's zone lies ahead of universal time (05:30).
  static constexpr std::int64_t kZoneOffsetTicks = 5 * DateTime::TicksPerHour + 30 * DateTime::TicksPerMinute;

  /// The machine's clock read as the wall clock of the service's zone (no zone): the clock's
  /// base until the service answers, and the stamp of a new record.
  static DateTime MachineZoneNow();

  /// The clock; set by the first copy.
  static inline WorldTime* Instance = nullptr;

  /// Uses the time service of the setting "timeServiceUrl" through `client` (nullptr: libcurl
  /// with the certificates of the setting "tlsCaFile", or the system's).
  explicit WorldTime(std::shared_ptr<platform::HttpClient> client = nullptr);

  /// True once the time service has answered.
  bool getIsload() const { return isload; }
  /// The base time plus the real seconds since the app started.
  DateTime GetCurrentDateTime() const;
  /// GetCurrentDateTime as minutes since 0001-01-01 00:00, with the fraction.
  double GetMin() const;
  /// Raised once per successful fetch, with GetMin(), as soon as it has a subscriber.
  engine::Event<double> GetDate;

  /// The date at the start of `datetime` and its first time of day, with no zone; nothing when
  /// either is missing.
  static std::optional<DateTime> ParseDateTime(std::string_view datetime);

  bool IsTimeLodaed = false;  // set together with the loaded flag

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Fetch();
  std::string RequestUrl() const;

  std::shared_ptr<platform::HttpClient> client_;  // sends the request off the main thread
  DateTime _currentDateTime;                      // the base time: the machine's, then the service's
  bool isload = false;                            // the service has answered; never reset
  int failedTries_ = 0;                           // tries in a row that got no usable answer
  engine::RoutineHandle co;                       // the fetch routine in progress
};
