#pragma once
// The results screens as plain values: the reward paid into the shown total largest digit
// first, and the game-over hint chosen by the number of defeats.
namespace halvion::results {

// The reward still to count in and the digit being paid.
struct Payout {
  int getGold = 0;
  int k = 7;  // pays 10^k per tick
};
// Most ticks the count runs; a reward larger than that leaves its rest on show.
inline constexpr int kMaxTicks = 10000;
// One tick of the count: false when nothing is left (no tick). Otherwise either the exponent
// steps down (nothing paid) or 10^k is paid; the caller plays the tick sound either way.
bool PayoutTick(Payout& p);

// Entries of the hint lists.
inline constexpr int kHints = 8;
// The hint shown after `overCount` defeats: overCount mod 8, never negative.
int HintIndex(int overCount);

}  // namespace halvion::results
