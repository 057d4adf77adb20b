/*
 * Plain integer arithmetic for the results screens; all progress lives in the caller's Payout.
 */
#include "screens/results_rules.h"

namespace halvion::results {

bool PayoutTick(Payout& p) {
  if (p.getGold <= 0) return false;
  int step = 1;
  for (int i = 0; i < p.k; ++i) step *= 10;
  // With k = 2 and 50 left, 50 < 100 lowers k to 1, and the next tick pays 10.
  if (p.getGold < step)
    --p.k;
  else
    p.getGold -= step;
  return true;
}

int HintIndex(int overCount) {
  int i = overCount % kHints;
  return i < 0 ? i + kHints : i;
}

}  // namespace halvion::results
