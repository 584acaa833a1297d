/*
 * Converts between ticks and calendar dates, reads the clock and the device's zone, and writes and
 * parses the round-trip text. Calendar work passes through a day count: the constructor turns a
 * checked date into days since 1970, shifts them to year 1 and scales them to ticks, and Civil
 * goes the opposite way. Zone offsets are looked up at a universal instant, so local times are
 * first brought back to one. The text readers share a position that each advances, and throw at
 * the first mismatch.
 */
#include "core/DateTime.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace {

constexpr std::int64_t kDaysToUnixEpoch = 719'162;  // days from 0001-01-01 to 1970-01-01
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count towards the previous year, which puts the leap day last: 2024-02-29
  // becomes day 365, counted from 0, of the year starting in March 2023.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 from a negative year makes the truncating
  // division round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day 0 from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399; without the last term it would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Reverses the month formula: day 31 gives 157 / 153 = 1, which is April, and then day 31 - 31 +
  // 1 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The index needs a month from 1 to 12; the constructor tests the month before calling this.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Offset of the device's zone, in ticks, at a universal instant given as Unix seconds.
std::int64_t OffsetAtUnix(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // When the conversion fails, local time is treated as universal time.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

std::int64_t UnixSeconds(std::int64_t ticks) {
  std::int64_t rel = ticks - DateTime::UnixEpochTicks;
  // Rounds down before 1970 as well: one tick before the epoch is second -1, where plain division
  // would give 0.
  return rel >= 0 ? rel / DateTime::TicksPerSecond : -((-rel + DateTime::TicksPerSecond - 1) / DateTime::TicksPerSecond);
}

[[noreturn]] void BadText(std::string_view text) {
  throw std::invalid_argument(fmt::format("\"{}\" is not a date-time", text));
}

// Reads exactly `n` digits at `pos`.
int Digits(std::string_view text, std::size_t& pos, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i, ++pos) {
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') BadText(text);
    v = v * 10 + (text[pos] - '0');
  }
  return v;
}

void Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) BadText(text);
  ++pos;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::invalid_argument(fmt::format("{}-{}-{} {}:{}:{} is not a date-time", year, month, day, hour, minute, second));
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysToUnixEpoch;
  ticks_ = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond;
}

DateTime DateTime::UtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // The system clock counts from 1970, so its 100 ns steps are added to the epoch's ticks.
  auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  DateTime utc = UtcNow();
  return DateTime(utc.ticks_ + LocalOffsetAtUtc(utc), DateTimeKind::Local);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / TicksPerDay - kDaysToUnixEpoch, year, month, day);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Fractions of a millisecond are rounded here: 0.0004 s adds nothing, 0.0006 s adds 10,000
  // ticks.
  auto millis = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  return DateTime(ticks_ + millis * TicksPerMillisecond, kind_);
}

std::int64_t DateTime::LocalOffsetAtUtc(DateTime utc) { return OffsetAtUnix(UnixSeconds(utc.ticks_)); }

std::int64_t DateTime::LocalOffsetAt(DateTime local) {
  // The wall clock read as universal time is off by the offset; one correction step settles it
  // except within the hour of a clock change, where either offset is a fair answer.
  std::int64_t guess = OffsetAtUnix(UnixSeconds(local.ticks_));
  return OffsetAtUnix(UnixSeconds(local.ticks_ - guess));
}

std::string DateTime::ToRoundTripString() const {
  int y, mo, d;
  Civil(y, mo, d);
  std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, mo, d, Hour(), Minute(), Second());
  if (int fraction = FractionTicks(); fraction != 0) {
    std::string digits = fmt::format("{:07}", fraction);
    // Half a second is "5000000" and shrinks to "5". The test for zero above guarantees that a
    // digit remains.
    digits.erase(digits.find_last_not_of('0') + 1);
    out += "." + digits;
  }
  if (kind_ == DateTimeKind::Utc) {
    out += "Z";
  } else if (kind_ == DateTimeKind::Local) {
    std::int64_t offsetMinutes = LocalOffsetAt(*this) / TicksPerMinute;
    char sign = offsetMinutes < 0 ? '-' : '+';
    // The sign is already kept apart, so -210 minutes prints as "-03:30" without a second minus in
    // the minutes.
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    out += fmt::format("{}{:02}:{:02}", sign, offsetMinutes / 60, offsetMinutes % 60);
  }
  return out;
}

DateTime DateTime::ParseRoundTrip(std::string_view text) {
  std::size_t pos = 0;
  int year = Digits(text, pos, 4);
  Expect(text, pos, '-');
  int month = Digits(text, pos, 2);
  Expect(text, pos, '-');
  int day = Digits(text, pos, 2);
  Expect(text, pos, 'T');
  int hour = Digits(text, pos, 2);
  Expect(text, pos, ':');
  int minute = Digits(text, pos, 2);
  Expect(text, pos, ':');
  int second = Digits(text, pos, 2);
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int n = 0;
    std::int64_t scale = TicksPerSecond;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // The seventh digit is worth one tick, so an eighth could not be represented and is refused.
      if (++n > 7) BadText(text);
      scale /= 10;
      // ".25" adds 2 * 1,000,000 and then 5 * 100,000, giving 2,500,000 ticks.
      fraction += (text[pos++] - '0') * scale;
    }
    if (n == 0) BadText(text);
  }
  DateTime wall;
  try {
    wall = DateTime(year, month, day, hour, minute, second);
  } catch (const std::invalid_argument&) {
    // Turns a range error, such as month 13, into the same message as a malformed text.
    BadText(text);
  }
  std::int64_t ticks = wall.ticks_ + fraction;
  if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
  if (text[pos] != '+' && text[pos] != '-') BadText(text);
  int sign = text[pos++] == '-' ? -1 : 1;
  int offsetHours = Digits(text, pos, 2);
  Expect(text, pos, ':');
  int offsetMinutes = Digits(text, pos, 2);
  if (pos != text.size() || offsetHours > 14 || offsetMinutes > 59) BadText(text);
  // An offset ahead of universal time is subtracted: 12:00+02:00 is 10:00 universal. The device's
  // own offset is then added, so the resulting hour can differ from the one in the text.
  std::int64_t utc = ticks - sign * (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute);
  std::int64_t local = utc + LocalOffsetAtUtc(DateTime(utc, DateTimeKind::Utc));
  // Zone shifts can carry a date near year 1 or 9999 off the calendar.
  if (local < 0 || local > kMaxTicks) BadText(text);
  return DateTime(local, DateTimeKind::Local);
}
