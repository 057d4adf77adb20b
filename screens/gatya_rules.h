#pragma once
// The rules of aircraft development as plain values: the funds' amounts and price, each
// aircraft's weight in the draw, and the walk that turns a drawn number into an aircraft.
#include <array>
#include <cstdint>
#include <vector>

namespace halvion::gatya {

// A fund's exponent goes from 0 (1 gold) to this (10,000 gold).
inline constexpr int kMaxBet = 4;
// Below this price nothing was invested (three funds of 1).
inline constexpr int64_t kLeastPrice = 4;

using Bets = std::array<int, 3>;

// 10^e for a fund exponent (0 outside 0..18).
int64_t Amount(int e);
// What the three funds cost together.
int64_t Price(const Bets& bet);
// The price with fund i raised by one.
int64_t PriceRaised(Bets bet, int i);

// An aircraft's weight: 3^(5 - Rare) (rarity 0 the most common, 0 above 5), plus
// 1000 + 100 per capture of its type when its recipe equals the funds.
int64_t Weight(int Rare, const Bets& recipe, const Bets& bet, int captured);

// The aircraft a number r in 0 .. sum - 1 develops: walking the roster, the first after whose
// weight r falls below 1. -1 for an empty roster.
int Pick(const std::vector<int64_t>& weights, int64_t r);

}  // namespace halvion::gatya
