#pragma once
// Date and time as the save record and the clock keep it: ticks of 100 ns since 1 January of
// year 1, 00:00, with a kind that says whether the value is local, universal or unspecified.
#include <cstdint>
#include <string>
#include <string_view>

/// What a date-time's wall clock refers to.
enum class DateTimeKind { Unspecified, Utc, Local };

/// A point in time on the proleptic Gregorian calendar, years 1 to 9999, at 100 ns resolution.
class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

  /// The earliest date-time, 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  /// The value `ticks` ticks after 0001-01-01 00:00.
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {}
  /// The given calendar date and time of day; throws std::invalid_argument when out of range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  /// The device's local date and time now (local kind).
  static DateTime Now();
  /// Universal time now.
  static DateTime UtcNow();

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  /// Ticks past the whole second (0 to 9,999,999).
  int FractionTicks() const { return static_cast<int>(ticks_ % TicksPerSecond); }

  /// The same kind, `seconds` later, rounded to the nearest millisecond.
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

  /// The device's offset from universal time, in ticks, at the local time `local`.
  static std::int64_t LocalOffsetAt(DateTime local);
  /// The device's offset from universal time, in ticks, at the universal time `utc`.
  static std::int64_t LocalOffsetAtUtc(DateTime utc);

  /// "yyyy-MM-ddTHH:mm:ss", then "." and up to seven fraction digits without trailing zeros when
  /// the fraction is not zero, then nothing (unspecified), "Z" (universal) or the device's offset
  /// "+hh:mm" / "-hh:mm" (local).
  std::string ToRoundTripString() const;
  /// Reads the text form above: no zone gives an unspecified value, "Z" universal time and an
  /// offset the equivalent local time of the device. Throws std::invalid_argument.
  static DateTime ParseRoundTrip(std::string_view text);

  /// Same instant on the tick scale and same kind.
  bool operator==(const DateTime&) const = default;

 private:
  void Civil(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;                         // 100 ns steps since 0001-01-01 00:00
  DateTimeKind kind_ = DateTimeKind::Unspecified;  // what the wall clock refers to
};
