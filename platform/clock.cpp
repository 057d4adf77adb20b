#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace halvion::Clock {
namespace {
std::optional<LocalDateTime> g_override;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t ToWallSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// Reads `width` decimal digits at text[pos]; false when any is not a digit.
bool Digits(std::string_view text, size_t pos, size_t width, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}
}  // namespace

LocalDateTime LocalNow() {
  if (g_override) return *g_override;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          // A leap second reads as the last ordinary one.
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

void SetNowOverride(std::optional<LocalDateTime> now) { g_override = now; }
std::optional<LocalDateTime> NowOverride() { return g_override; }

std::string Format(const LocalDateTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  return text;
}

std::string NowText() { return Format(LocalNow()); }

DateParseResult Parse(std::string_view text) {
  DateParseResult result;
  // MM/dd/yyyy HH:mm:ss
  static constexpr std::string_view kShape = "00/00/0000 00:00:00";
  if (text.size() != kShape.size()) {
    result.error = "expected \"MM/dd/yyyy HH:mm:ss\", got " + std::to_string(text.size()) + " characters";
    return result;
  }
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '0' && text[i] != kShape[i]) {
      result.error = "expected '" + std::string(1, kShape[i]) + "' at position " + std::to_string(i + 1);
      return result;
    }
  }
  LocalDateTime t;
  if (!Digits(text, 0, 2, t.month) || !Digits(text, 3, 2, t.day) || !Digits(text, 6, 4, t.year) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second)) {
    result.error = "expected digits in \"MM/dd/yyyy HH:mm:ss\"";
    return result;
  }
  if (t.year < 1) {
    result.error = "year 0000 does not exist";
  } else if (t.month < 1 || t.month > 12) {
    result.error = "month " + std::to_string(t.month) + " is out of range";
  } else if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) {
    result.error = "day " + std::to_string(t.day) + " is not in month " + std::to_string(t.month);
  } else if (t.hour > 23 || t.minute > 59 || t.second > 59) {
    result.error = "time of day is out of range";
  } else {
    result.value = t;
  }
  return result;
}

int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return ToWallSeconds(to) - ToWallSeconds(from);
}

LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds) {
  int64_t total = ToWallSeconds(t) + seconds;
  int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  int64_t rest = total - days * 86400;
  LocalDateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

}  // namespace halvion::Clock
