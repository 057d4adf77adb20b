/*
 * Keeps the self-play run's progress in file-level state: SelfPlayResult opens the way for one
 * development and SelfPlayDeveloped closes it again.
 */
#include "screens/self_play.h"

#include "screens/screen_kit.h"

namespace halvion::screens {
namespace {
bool developed = true;  // nothing to develop before the first result
int results = 0;
std::vector<SelfPlayDevelopment> developments;
}  // namespace

gatya::Bets SelfPlayFunds(int64_t gold) {
  gatya::Bets bet{0, 0, 0};
  for (int i = 0;; i = (i + 1) % 3) {
    if (bet[static_cast<size_t>(i)] >= gatya::kMaxBet) break;
    // Tests the price after the raise, so the bet returned stays affordable. The first fund that
    // fails ends the loop, even if another could still rise.
    if (gatya::PriceRaised(bet, i) * 2 > gold) break;
    bet[static_cast<size_t>(i)] += 1;
  }
  return bet;
}

bool SelfPlayDevelopDue(int64_t gold) { return selfPlay() && !developed && gold >= kSelfPlayDevelopGold; }

void SelfPlayResult() {
  developed = false;
  ++results;
}

void SelfPlayDeveloped(int aircraft, int64_t price) {
  developed = true;
  // A failed try (-1) is not recorded, yet still counts as this result's development.
  if (aircraft >= 0) developments.push_back({aircraft, price, results});
}

const std::vector<SelfPlayDevelopment>& SelfPlayDevelopments() { return developments; }

}  // namespace halvion::screens
