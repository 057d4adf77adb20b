#include "screens/gatya_rules.h"

#include <algorithm>

namespace halvion::gatya {

int64_t Amount(int e) {
  if (e < 0 || e > 18) return 0;
  int64_t p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  return p;
}

int64_t Price(const Bets& bet) { return Amount(bet[0]) + Amount(bet[1]) + Amount(bet[2]); }

int64_t PriceRaised(Bets bet, int i) {
  bet[static_cast<size_t>(i)] += 1;
  return Price(bet);
}

int64_t Weight(int Rare, const Bets& recipe, const Bets& bet, int captured) {
  // A rarity below 0 counts as 0 so an authoring slip cannot overflow the draw.
  const int steps = 5 - std::max(Rare, 0);
  int64_t w = 0;
  if (steps >= 0) {
    w = 1;
    for (int i = 0; i < steps; ++i) w *= 3;
  }
  if (recipe == bet) w += 1000 + 100 * static_cast<int64_t>(std::max(captured, 0));
  return w;
}

int Pick(const std::vector<int64_t>& weights, int64_t r) {
  for (size_t k = 0; k < weights.size(); ++k) {
    r -= weights[k];
    if (r < 1) return static_cast<int>(k);
  }
  return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

}  // namespace halvion::gatya
