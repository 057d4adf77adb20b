#include "platform/clock.h"

#include <gtest/gtest.h>

namespace halvion {
namespace {

TEST(Clock, FormatsAndParsesTheRecordFormat) {
  LocalDateTime t{2024, 2, 9, 7, 5, 3};
  EXPECT_EQ(Clock::Format(t), "02/09/2024 07:05:03");
  DateParseResult back = Clock::Parse("02/09/2024 07:05:03");
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back.value, t);

  LocalDateTime leapDay{2024, 2, 29, 23, 59, 59};
  EXPECT_EQ(Clock::Parse(Clock::Format(leapDay)).value, leapDay);
  LocalDateTime early{7, 12, 1, 0, 0, 0};
  EXPECT_EQ(Clock::Format(early), "12/01/0007 00:00:00") << "the year keeps four digits";
  EXPECT_EQ(Clock::Parse("12/01/0007 00:00:00").value, early);
}

TEST(Clock, RejectsMalformedText) {
  const char* cases[] = {
      "",                      // nothing
      "2/9/2024 07:05:03",     // unpadded
      "02-09-2024 07:05:03",   // wrong separators
      "02/09/2024T07:05:03",   //
      "02/09/2024 07:05:03 ",  // trailing space
      "0a/09/2024 07:05:03",   // not digits
      "13/09/2024 07:05:03",   // month out of range
      "00/09/2024 07:05:03",   //
      "02/30/2024 07:05:03",   // no such day
      "02/29/2023 07:05:03",   // not a leap year
      "02/00/2024 07:05:03",   //
      "02/09/2024 24:00:00",   // hour out of range
      "02/09/2024 07:60:00",   //
      "02/09/2024 07:05:60",   //
      "02/09/0000 07:05:03",   // no year 0
      "02/09/+024 07:05:03",   // a sign is no digit
      "02/09/2024 07:05:3.",   //
  };
  for (const char* text : cases) {
    DateParseResult r = Clock::Parse(text);
    EXPECT_FALSE(r) << "accepted \"" << text << "\"";
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(Clock, OverrideFixesNow) {
  LocalDateTime fixed{2031, 12, 31, 23, 59, 58};
  Clock::SetNowOverride(fixed);
  EXPECT_EQ(Clock::LocalNow(), fixed);
  EXPECT_EQ(Clock::NowText(), "12/31/2031 23:59:58");
  Clock::SetNowOverride(std::nullopt);
  LocalDateTime real = Clock::LocalNow();
  EXPECT_TRUE(Clock::Parse(Clock::Format(real))) << "the machine's time formats to valid text";
}

TEST(Clock, WallClockArithmetic) {
  struct Case {
    LocalDateTime from, to;
    int64_t seconds;
  } cases[] = {
      {{2024, 1, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 1}, 1},
      {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},        // across a year
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400},  // leap year February
      {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400},
      {{2000, 1, 1, 0, 0, 0}, {2001, 1, 1, 0, 0, 0}, 366 * 86400},
      {{2024, 3, 1, 0, 0, 0}, {2024, 2, 29, 23, 0, 0}, -3600},           // earlier gives a negative
      {{2100, 2, 28, 0, 0, 0}, {2100, 3, 1, 0, 0, 0}, 86400},            // a century that is no leap year
      {{1969, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 0}, 1},            // across the epoch
      {{1, 1, 1, 0, 0, 0}, {1, 1, 2, 0, 0, 0}, 86400},                   // the first year the format has
      {{2024, 1, 1, 0, 0, 0}, {2424, 1, 1, 0, 0, 0}, 146097LL * 86400},  // one whole 400-year cycle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clock::SecondsBetween(c.from, c.to), c.seconds)
        << Clock::Format(c.from) << " → " << Clock::Format(c.to);
    EXPECT_EQ(Clock::AddSeconds(c.from, c.seconds), c.to) << Clock::Format(c.from) << " + " << c.seconds;
  }
}

}  // namespace
}  // namespace halvion
