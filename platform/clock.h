#pragma once
// The local date and time, as the player record stores it ("MM/dd/yyyy HH:mm:ss") and the
// laboratory reads it for its gold accrual. Game code reads "now" only through here, so tests
// and headless runs can fix it and the same seed and script give the same result.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvion {

// A wall-clock reading in local time, without a time zone.
struct LocalDateTime {
  int year = 1;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  constexpr bool operator==(const LocalDateTime&) const = default;
};

// Result of reading a date text: the value, or why the text was rejected.
struct DateParseResult {
  std::optional<LocalDateTime> value;
  std::string error;  // empty when value is set
  explicit operator bool() const { return value.has_value(); }
};

namespace Clock {
// The override when one is set, else the machine's local time.
LocalDateTime LocalNow();
// Fixes "now" (tests, headless runs); nullopt goes back to the machine's clock.
void SetNowOverride(std::optional<LocalDateTime> now);
std::optional<LocalDateTime> NowOverride();

// "MM/dd/yyyy HH:mm:ss", every field zero-padded to its width.
std::string Format(const LocalDateTime& t);
// LocalNow() formatted.
std::string NowText();
// Reads exactly the format Format writes and rejects anything else (wrong shape, a field
// out of range, a day the month does not have).
DateParseResult Parse(std::string_view text);

// Whole seconds from `from` to `to` on the wall clock (negative when `to` is earlier).
// Local readings carry no zone, so a daylight-saving change counts as the clocks show it.
int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
// `t` moved by `seconds` on the wall clock.
LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds);
}  // namespace Clock

}  // namespace halvion
