/*
 * Converts between LocalDateTime and date.h's zone-free local_seconds, in which the formatting and
 * arithmetic are done. LocalNow prefers the override to the C library's local time, and NowText
 * goes through it and so follows the override too. Parse checks the shape of the text itself and
 * leaves the values to date.h.
 */
#include "platform/clock.h"

#include <date/date.h>

#include <chrono>
#include <ctime>
#include <sstream>

namespace halvion::Clock {
namespace {
std::optional<LocalDateTime> g_override;

// The record's text format, in date's notation.
constexpr const char* kFormat = "%m/%d/%Y %H:%M:%S";

date::local_seconds ToLocal(const LocalDateTime& t) {
  using namespace std::chrono;
  // The time of day is added to the day as plain durations, so an excess carries over: 23:59:60
  // becomes 00:00:00 of the next day.
  return date::local_days{date::year{t.year} / t.month / t.day} + hours{t.hour} + minutes{t.minute} +
         seconds{t.second};
}

LocalDateTime FromLocal(date::local_seconds s) {
  // Rounding down, not towards zero, keeps the time of day from going negative before 1970: one
  // second before the epoch is 12/31/1969 23:59:59.
  date::local_days day = date::floor<date::days>(s);
  date::year_month_day ymd{day};
  date::hh_mm_ss<std::chrono::seconds> time{s - day};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count())};
}
}  // namespace

LocalDateTime LocalNow() {
  if (g_override) return *g_override;
  // The machine's zone comes from the C library: date.h alone has no time zones.
  std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // The C library counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          // A leap second reads as the last ordinary one.
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

void SetNowOverride(std::optional<LocalDateTime> now) { g_override = now; }
std::optional<LocalDateTime> NowOverride() { return g_override; }

std::string Format(const LocalDateTime& t) { return date::format(kFormat, ToLocal(t)); }

std::string NowText() { return Format(LocalNow()); }

DateParseResult Parse(std::string_view text) {
  DateParseResult result;
  // date's reading takes fewer digits or a sign too; the record's format is exactly this shape.
  static constexpr std::string_view kShape = "00/00/0000 00:00:00";
  if (text.size() != kShape.size()) {
    result.error = "expected \"MM/dd/yyyy HH:mm:ss\", got " + std::to_string(text.size()) + " characters";
    return result;
  }
  for (size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit and other characters must match exactly. Positions
    // in messages count from 1: "01-02/2024 00:00:00" fails at position 3.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
      result.error = kShape[i] == '0' ? "expected a digit at position " + std::to_string(i + 1)
                                      : "expected '" + std::string(1, kShape[i]) + "' at position " +
                                            std::to_string(i + 1);
      return result;
    }
  }
  std::istringstream in{std::string(text)};
  date::local_seconds read{};
  in >> date::parse(kFormat, read);
  if (in.fail()) {
    result.error = "\"" + std::string(text) +
                   "\" is no date and time of day (month 1-12, a day the month has, " +
                   "time 00:00:00-23:59:59)";
  } else if (text.substr(6, 4) == "0000") {
    // date.h has a year 0 and reads it without failing, so it is turned away here.
    result.error = "year 0000 does not exist";
  } else {
    result.value = FromLocal(read);
  }
  return result;
}

int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  // From 23:59:50 to 00:00:10 the next day is 20.
  return (ToLocal(to) - ToLocal(from)).count();
}

LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds) {
  // Goes through the seconds count, so day, month and year carry, and a negative amount moves
  // back.
  return FromLocal(ToLocal(t) + std::chrono::seconds{seconds});
}

}  // namespace halvion::Clock
