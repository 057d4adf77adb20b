#include "screens/lab_rules.h"

#include <algorithm>
#include <limits>

namespace halvion::lab {

int64_t ElapsedSeconds(const std::string& date, const LocalDateTime& now) {
  if (date.empty()) return 0;
  DateParseResult from = Clock::Parse(date);
  if (!from) return 0;
  return std::max<int64_t>(0, Clock::SecondsBetween(*from.value, now));
}

int GoldNow(int score, int kasan, int64_t elapsed, int maxScore) {
  // elapsed fits in 40 bits for any real calendar and kasan in 31: the product stays in range,
  // but a clamp keeps an absurd stored date from overflowing it.
  elapsed = std::clamp<int64_t>(elapsed, 0, int64_t{1} << 32);
  int64_t gold = static_cast<int64_t>(score) + elapsed * std::max(kasan, 0);
  return static_cast<int>(std::min<int64_t>(gold, maxScore));
}

Shown Frame(int score, int kasan, int64_t elapsed, int maxScore) {
  elapsed = std::clamp<int64_t>(elapsed, 0, int64_t{1} << 32);
  int64_t gold = static_cast<int64_t>(score) + elapsed * std::max(kasan, 0);
  if (gold > maxScore) return {maxScore, true};
  return {static_cast<int>(gold), false};
}

Committed Calculation(int score, int maxScore, int kasan, const std::string& date, const LocalDateTime& now) {
  return {GoldNow(score, kasan, ElapsedSeconds(date, now), maxScore), Clock::Format(now)};
}

int64_t ProductivityPrice(int kasan) {
  if (kasan < 0) kasan = 0;
  // 10 × 2^59 still fits in 63 bits; 2^60 × 10 does not.
  if (kasan > 59) return std::numeric_limits<int64_t>::max();
  return int64_t{10} << kasan;
}

bool IsReviewVisit(int loginCount) { return loginCount >= 0 && loginCount % 10 == 9; }

}  // namespace halvion::lab
