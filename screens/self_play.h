#pragma once
// What a self-playing run chooses between battles, as a player would: the aircraft it flies
// (the last slot of the carousel it holds a machine of) and when and how much it develops
// (after a result, once, when its gold pays at least two of the smallest developments; it
// raises the funds in turn while the price stays within half its gold).
#include <cstdint>
#include <vector>

#include "screens/gatya_rules.h"

namespace halvion::screens {

// Gold from which a self-playing run goes to develop after a result.
inline constexpr int64_t kSelfPlayDevelopGold = 24;

// The aircraft to fly: the highest slot below `slots` whose stock count is above 0, 0 when
// none is.
template <typename Count>
int SelfPlayAircraft(int slots, Count stock) {
  for (int i = slots - 1; i > 0; --i)
    if (stock(i) > 0) return i;
  return 0;
}

// The funds self-play invests with `gold`: fund 0, 1, 2, 0, ... raised by one step each while
// the price stays within gold / 2. All zero (nothing invested) when even one step is too dear.
gatya::Bets SelfPlayFunds(int64_t gold);

// One development self-play made.
struct SelfPlayDevelopment {
  int aircraft = 0;
  int64_t price = 0;
  int afterBattle = 0;  // battles ended before it
};

// Self-play should go and develop: it is on, has not developed since the last result and
// holds enough gold.
bool SelfPlayDevelopDue(int64_t gold);
// A result screen opened: the next development may come.
void SelfPlayResult();
// Self-play developed `aircraft` for `price` (-1: it tried and nothing was developed).
void SelfPlayDeveloped(int aircraft, int64_t price);
const std::vector<SelfPlayDevelopment>& SelfPlayDevelopments();

}  // namespace halvion::screens
