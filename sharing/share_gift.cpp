/*
 * Gives the first-share wingman by drawing slots until a locked one that holds an aircraft turns
 * up. It changes the record only in memory; saving is the caller's part.
 */
#include "sharing/share_gift.h"

#include "state/global_param.h"

namespace halvion::ShareGift {
int Give(GlobalParam& record, const std::function<int(int min, int max)>& draw,
         const std::function<bool(int)>& exists) {
  if (record.oneFlag != 0) return -1;
  // Set before the draws, so a first share that finds no wingman still counts as the first.
  record.oneFlag = 1;
  for (int n = 0; n < kDraws; ++n) {
    int a = draw(0, kWingmen);
    if (a < 0 || a >= kWingmen || record.wingUnlock[a] != 0 || (exists && !exists(a))) continue;
    record.wingUnlock[a] = 1;
    return a;
  }
  return -1;
}
}  // namespace halvion::ShareGift
