#pragma once
// The laboratory's economy as plain values: gold accrued over the wall clock, the cap, the price
// of the next productivity level and the visits that ask for a review.
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace halvion::lab {

// Whole seconds from the stored `date` to `now`; 0 when the date is empty or unreadable or the
// clock was set back (a turned-back clock yields nothing and takes nothing away).
int64_t ElapsedSeconds(const std::string& date, const LocalDateTime& now);

// The gold on show: `score` plus `elapsed` × `kasan`, summed in 64 bits and held at `maxScore`.
// A stored score already above the cap shows the cap.
int GoldNow(int score, int kasan, int64_t elapsed, int maxScore);

// What the laboratory shows this frame: the gold, and whether the accrual ran past the cap (then
// the display holds the cap and the accrual restarts now, so nothing is banked beyond it).
struct Shown {
  int goldNow = 0;
  bool atCap = false;
};
Shown Frame(int score, int kasan, int64_t elapsed, int maxScore);

struct Committed {
  int score = 0;
  std::string date;  // now, "MM/dd/yyyy HH:mm:ss"
};
// Commits the accrual: the gold at `now` (capped) and a fresh accrual start.
Committed Calculation(int score, int maxScore, int kasan, const std::string& date, const LocalDateTime& now);

// Gold the next productivity level costs at level `kasan`: 10 × 2^kasan (20 at level 1). Levels
// too high for 64 bits cost more than any purse: INT64_MAX.
int64_t ProductivityPrice(int kasan);

// Visits 10, 20, 30 ... (the count before this visit is 9, 19, 29 ...) ask for a review.
bool IsReviewVisit(int loginCount);

}  // namespace halvion::lab
