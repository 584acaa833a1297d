/*
 * Checks DateTime's tick arithmetic, its round-trip text and the parser that reads that text back.
 * Cases whose result depends on the machine's zone run in a fixture that pins TZ to a fixed offset
 * and puts the old value back afterwards. The others use plain tests, since their values hold in
 * any zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/DateTime.h"

namespace {

// Runs a test in the zone UTC+05:30 (no summer time), then restores the zone.
class InColombo : public ::testing::Test {
 protected:
  InColombo() {
    // The value is copied into a string because the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    hadTz_ = std::getenv("TZ") != nullptr;
    // POSIX counts offsets westward, so -05:30 means five and a half hours ahead of universal
    // time.
    setenv("TZ", "<+0530>-05:30", 1);
    tzset();
  }
  ~InColombo() override {
    // The flag separates a TZ that was set but empty from one that was not set; the string alone
    // is empty in both cases.
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;   // the zone before the test
  bool hadTz_ = false;  // TZ was set before the test
};

TEST(DateTime, CountsTicksFromTheFirstOfJanuaryOfYearOne) {
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime(1, 1, 2).Ticks() / DateTime::TicksPerMinute, 1440);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // 730,178 whole days of 864,000,000,000 ticks plus half a day.
  EXPECT_EQ(DateTime(2000, 2, 29, 12, 0, 0).Ticks(), 630'874'224'000'000'000);
  DateTime d(2024, 5, 1, 16, 20, 11);
  EXPECT_EQ(d.Year() * 10000 + d.Month() * 100 + d.Day(), 20240501);
  EXPECT_EQ(d.Hour() * 10000 + d.Minute() * 100 + d.Second(), 162011);
  EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
  EXPECT_EQ(d.AddSeconds(75), DateTime(2024, 5, 1, 16, 21, 26));
  // 0.4 ms would be 4,000 ticks, but it rounds to zero milliseconds.
  EXPECT_EQ(d.AddSeconds(0.0004).Ticks(), d.Ticks());  // millisecond resolution
}

TEST_F(InColombo, WritesAndReadsTheTextFormOfEachKind) {
  const DateTime wall(2024, 5, 1, 16, 20, 11);
  struct Case { DateTime value; std::string text; };
  const Case cases[] = {
      {DateTime(), "0001-01-01T00:00:00"},
      {wall, "2024-05-01T16:20:11"},
      {wall.AddTicks(1'234'500), "2024-05-01T16:20:11.12345"},
      {wall.AddTicks(1), "2024-05-01T16:20:11.0000001"},
      {DateTime(wall.Ticks(), DateTimeKind::Utc), "2024-05-01T16:20:11Z"},
      {DateTime(wall.Ticks(), DateTimeKind::Local), "2024-05-01T16:20:11+05:30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToRoundTripString(), c.text);
    EXPECT_EQ(DateTime::ParseRoundTrip(c.text), c.value) << c.text;
  }
}

TEST_F(InColombo, AnOffsetReadsAsTheDevicesLocalTime) {
  DateTime read = DateTime::ParseRoundTrip("2024-05-01T12:20:11+01:00");  // 11:20:11 universal
  // 11:20:11 universal plus 5:30 gives 16:50:11.
  EXPECT_EQ(read, DateTime(DateTime(2024, 5, 1, 16, 50, 11).Ticks(), DateTimeKind::Local));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  // The two clocks are read one after the other, so the difference may miss 5.5 hours by up to 1e7
  // ticks, one second.
  EXPECT_NEAR(static_cast<double>(DateTime::Now().Ticks() - DateTime::UtcNow().Ticks()),
              5.5 * static_cast<double>(DateTime::TicksPerHour), 1e7);
}

TEST(DateTime, RejectsTextThatIsNotADateTime) {
  // Among the near misses are a point with no digits, eight decimals where a tick needs seven, an
  // offset without its colon and text after the Z.
  for (const char* text : {"", "2024-05-01", "2024-05-01 16:20:11", "2024-13-01T00:00:00", "2024-05-01T16:20:11.",
                           "2024-05-01T16:20:11.12345678", "2024-05-01T16:20:11+0530", "2024-05-01T16:20:11Zx"})
    EXPECT_THROW(DateTime::ParseRoundTrip(text), std::invalid_argument) << text;
}

}  // namespace
