// Self-play's choices between battles: the funds it invests for its gold and the aircraft it
// flies for its stock.
#include "screens/self_play.h"

#include <gtest/gtest.h>

#include <array>

namespace halvion::testing {
namespace {

TEST(SelfPlayChoices, FundsRiseInTurnWhileThePriceStaysWithinHalfTheGold) {
  struct Case {
    int64_t gold;
    gatya::Bets funds;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},
      {23, {0, 0, 0}},
      {24, {1, 0, 0}},
      {41, {1, 0, 0}},
      {42, {1, 1, 0}},
      {60, {1, 1, 1}},
      {239, {1, 1, 1}},
      {240, {2, 1, 1}},
      {420, {2, 2, 1}},
      {600, {2, 2, 2}},
      {1'000'000'000, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screens::SelfPlayFunds(c.gold), c.funds) << "gold " << c.gold;
  }
}

TEST(SelfPlayChoices, FliesTheLastAircraftWithAMachine) {
  struct Case {
    std::array<int, 5> stock;
    int flown;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 0}, 0}, {{0, 0, 0, 0, 0}, 0},  // aircraft 0 never runs out, whatever its count says
      {{1, 2, 0, 0, 0}, 1}, {{1, 1, 0, 3, 0}, 3}, {{1, 0, 0, 0, 1}, 4}, {{1, -1, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    int got = screens::SelfPlayAircraft(5, [&](int i) { return c.stock[static_cast<size_t>(i)]; });
    EXPECT_EQ(got, c.flown) << c.stock[1] << c.stock[2] << c.stock[3] << c.stock[4];
  }
}

}  // namespace
}  // namespace halvion::testing
