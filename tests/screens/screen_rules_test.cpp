// The screens' rules as plain values: the laboratory's accrual, cap and prices, the carousel's
// snapping and bounds, the reward count and the game-over hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/clock.h"
#include "screens/aircraft_stats.h"
#include "screens/carousel_rules.h"
#include "screens/lab_rules.h"
#include "screens/results_rules.h"

namespace halvion {
namespace {

// Feeds chosen values to the rules of the laboratory, carousel, results and hangar and compares
// the answers, without a world or a scene. Most tests are tables in which a row holds the input
// and the expected result. The carousel tests instead carry one State through many calls: Frame
// takes the input and the frame time, FixedStep damps the fling speed, and the tests alternate the
// two until the scroll rests. The laboratory cases count their seconds from the fixed moment
// below, so the machine's clock has no part in the results.
constexpr LocalDateTime kStart{2026, 3, 1, 12, 0, 0};

// Gold is the stored score plus productivity times the elapsed seconds, cut at the cap: 10 + 1 ×
// 1,800 gives 1,810, and 5 × 86,400 gives 432,000. The product needs 64 bits, because
// 2,000,000,000 × 100,000 leaves the int range long before the cap is applied.
TEST(LabRules, GoldAccruesOverTheWallClockUpToTheCap) {
  struct Case {
    const char* what;
    int score, kasan, maxScore;
    std::string date;
    int64_t secondsLater;
    int gold;
  };
  const std::string start = Clock::Format(kStart);
  const Case cases[] = {
      {"a new player after 30 minutes", 10, 1, 2000, start, 30 * 60, 1810},
      {"a new player after an hour is at the cap", 10, 1, 2000, start, 60 * 60, 2000},
      {"the clock set back gives nothing and takes nothing", 10, 1, 2000, start, -3600, 10},
      {"no date yet: nothing accrued", 10, 1, 2000, "", 3600, 10},
      {"an unreadable date: nothing accrued", 10, 1, 2000, "13/45/2026 99:00:00", 3600, 10},
      {"a score above the cap shows the cap", 2500, 1, 2000, start, 0, 2000},
      {"a rate too large for 32 bits still caps", 0, 2'000'000'000, 2'100'000'000, start, 100'000,
       2'100'000'000},
      {"a day at level 5", 0, 5, 1'000'000, start, 86'400, 432'000},
  };
  for (const Case& c : cases) {
    LocalDateTime now = Clock::AddSeconds(kStart, c.secondsLater);
    int64_t elapsed = lab::ElapsedSeconds(c.date, now);
    EXPECT_EQ(lab::GoldNow(c.score, c.kasan, elapsed, c.maxScore), c.gold) << c.what;
    // The shown amount and the committed amount come from separate calls and must agree for the
    // same moment. The date moves to now even when nothing accrued, so the next accrual has a
    // readable start after a bad date or a clock set back.
    lab::Committed done = lab::Calculation(c.score, c.maxScore, c.kasan, c.date, now);
    EXPECT_EQ(done.score, c.gold) << c.what;
    EXPECT_EQ(done.date, Clock::Format(now)) << c.what << ": the accrual restarts now";
  }
}

TEST(LabRules, TheFrameSaysWhenTheAccrualRanPastTheCap) {
  // 10 + 1,990 is 2,000 and 10 + 1,991 is 2,001. The flag has to come from the amount before the
  // cut, since goldNow is 2,000 either way.
  EXPECT_FALSE(lab::Frame(10, 1, 1990, 2000).atCap) << "exactly at the cap is not past it";
  EXPECT_TRUE(lab::Frame(10, 1, 1991, 2000).atCap);
  EXPECT_EQ(lab::Frame(10, 1, 1991, 2000).goldNow, 2000);
}

TEST(LabRules, ProductivityPriceDoublesWithEachLevel) {
  struct Case {
    int kasan;
    int64_t price;
  };
  // The price is 10 × 2^level. Level 59 still fits in 64 bits, level 60 would overflow and is held
  // at the largest value, and a negative level costs the same as level 0 would.
  const Case cases[] = {{1, 20},
                        {2, 40},
                        {10, 10'240},
                        {30, int64_t{10} << 30},
                        {59, int64_t{10} << 59},
                        {60, std::numeric_limits<int64_t>::max()},
                        {-3, 10}};
  for (const Case& c : cases) EXPECT_EQ(lab::ProductivityPrice(c.kasan), c.price) << "level " << c.kasan;
}

TEST(LabRules, EveryTenthVisitAsksForAReview) {
  for (int count : {9, 19, 29, 99}) EXPECT_TRUE(lab::IsReviewVisit(count)) << count;
  // A visit counts when the remainder by ten is 9. The -1 row rules out a remainder wrapped to
  // positive, which would also give 9.
  for (int count : {0, 8, 10, 18, 20, -1}) EXPECT_FALSE(lab::IsReviewVisit(count)) << count;
}

TEST(CarouselRules, TheCentredSlotChangesEarlyInBothDirections) {
  struct Case {
    float scroll;
    int slot;
  };
  // Right: slot n+1 from 320 n + 128. Left: slot n-1 below 320 n - 192.
  const Case cases[] = {{0, 0}, {127.9f, 0}, {128, 1}, {448, 2}, {447.9f, 1}, {5120, 16}};
  for (const Case& c : cases) EXPECT_EQ(carousel::CenteredSlot(c.scroll), c.slot) << c.scroll;
}

// Frames of one physics step each (0.02 s) with nothing held, until the carousel has stopped.
carousel::State Settle(carousel::State s, int slots, int frames = 500) {
  // The state arrives by value, so the caller's copy keeps its old scroll and only the returned
  // one is settled. The default 500 rounds stand for 10 seconds.
  carousel::FrameInput idle{.dt = 0.02f};
  for (int i = 0; i < frames; ++i) {
    carousel::Frame(s, idle, slots);
    carousel::FixedStep(s);
  }
  return s;
}

TEST(CarouselRules, AReleaseSnapsOntoTheNearestSlot) {
  struct Case {
    float from;
    float to;
  };
  // The target follows from the 128-unit threshold: 700 lies between 448, where slot 2 begins, and
  // 768, where slot 3 would, so it settles at 2 × 320 = 640. With 17 slots the last one rests at
  // 16 × 320 = 5,120.
  const Case cases[] = {{100, 0}, {127, 0}, {200, 320}, {330, 320}, {5000, 5120}, {700, 640}};
  for (const Case& c : cases) {
    carousel::State s{.Scroll = c.from};
    EXPECT_NEAR(Settle(s, 17).Scroll, c.to, 1.0f) << "from " << c.from;
  }
}

TEST(CarouselRules, DragsStopAtBothEnds) {
  carousel::State s{.Scroll = 320};
  carousel::FrameInput drag{.touchHeld = true, .pointerX = 100, .dt = 1.0f / 30};
  // One held frame before the pointer moves gives the drag its starting point; the 20 moves of 40
  // pixels are then measured from there.
  carousel::Frame(s, drag, 17);
  for (int i = 1; i <= 20; ++i) {  // the pointer moves right: the carousel goes back to the first slot
    drag.pointerX = 100 + 40.0f * i;
    carousel::Frame(s, drag, 17);
  }
  EXPECT_EQ(s.Scroll, 0) << "never before the first slot";
  s = Settle(s, 17);
  EXPECT_NEAR(s.Scroll, 0, 1.0f);

  // A fresh state drops the first drag, so the pointer's jump to 900 is not taken for a movement.
  s = carousel::State{.Scroll = 320 * 15};
  drag.pointerX = 900;
  carousel::Frame(s, drag, 17);
  for (int i = 1; i <= 20; ++i) {
    drag.pointerX = 900 - 40.0f * i;
    carousel::Frame(s, drag, 17);
  }
  EXPECT_EQ(s.Scroll, 320 * 16) << "never past the last slot";
}

TEST(CarouselRules, AFastFlingIsNotSnappedUntilItSlowsUnderFive) {
  carousel::State s{.Scroll = 320, .AddScroll = -20};  // released moving right
  carousel::FrameInput idle{.dt = 1.0f / 30};
  carousel::Frame(s, idle, 17);
  EXPECT_FLOAT_EQ(s.AddScroll, -20) << "still faster than 5: no snap";
  // A negative speed moves the scroll to the right, so slowing down means rising towards -5. After
  // 48 steps 20 × 0.972^48 is about 5.12, and after 49 it is about 4.97.
  int steps = 0;
  while (s.AddScroll < -5 && steps < 1000) carousel::FixedStep(s), ++steps;
  EXPECT_EQ(steps, 49) << "0.972 per step brings 20 under 5 in 49 steps";
  float before = s.AddScroll;
  carousel::Frame(s, idle, 17);
  EXPECT_NE(s.AddScroll, before) << "under 5 the snap takes over";
}

TEST(CarouselRules, TheAxisScrollsAtAFixedSpeedAndSnapsOnRelease) {
  carousel::State s{};
  carousel::FrameInput held{.axis = 1, .dt = 0.1f};
  carousel::Frame(s, held, 17);
  EXPECT_FLOAT_EQ(s.Scroll, 75) << "15 × 50 units a second";
  for (int i = 0; i < 4; ++i) carousel::Frame(s, held, 17);
  EXPECT_FLOAT_EQ(s.Scroll, 375);
  // Let go, the axis speed is a fling: it coasts on until the damping brings it under 5, then
  // snaps onto the slot it has reached.
  carousel::State settled = Settle(s, 17);
  // 375 still belongs to slot 1, which ends at 448, so a higher slot proves that the scroll went
  // on after the release. The resting slot is read from the result, leaving the exact length of
  // the coast open.
  int slot = carousel::CenteredSlot(settled.Scroll);
  EXPECT_GT(slot, 1);
  EXPECT_NEAR(settled.Scroll, 320 * slot, 1.0f);
}

// Frames of 1/30 s: the axis as an arrow key moves it (3 a second) for `pressFrames`, then
// nothing; the scroll after `afterFrames` more.
float AfterArrowTap(carousel::State& s, float direction, int pressFrames, int afterFrames) {
  carousel::FrameInput in{.dt = 1.0f / 30};
  for (int i = 1; i <= pressFrames; ++i) {
    // The axis grows by 0.1 a frame and stops at 1, so a three-frame tap gets no further than 0.3.
    in.axis = direction * std::min(1.0f, 0.1f * i);
    carousel::Frame(s, in, 17);
    carousel::FixedStep(s);
  }
  in.axis = 0;
  for (int i = 0; i < afterFrames; ++i) {
    carousel::Frame(s, in, 17);
    carousel::FixedStep(s);
  }
  return s.Scroll;
}

TEST(CarouselRules, AShortArrowTapMovesOneSlotAndSettlesWithinHalfASecond) {
  struct Case {
    int from;
    float direction;
    int pressFrames;
    int to;
  };
  // Even at the full 750 units a second, three frames scroll 75 units, short of the 128 that
  // change the slot. The scroll made while the key is down therefore cannot explain the move to
  // the neighbour.
  const Case cases[] = {
      {3, 1, 1, 4}, {3, 1, 3, 4}, {3, -1, 2, 2}, {0, -1, 2, 0}, {16, 1, 2, 16},  // the ends hold
  };
  for (const Case& c : cases) {
    carousel::State s{};
    carousel::Place(s, carousel::kSpace * c.from);
    const float at = AfterArrowTap(s, c.direction, c.pressFrames, 15);  // 0.5 s after the release
    EXPECT_NEAR(at, carousel::kSpace * c.to, 2.0f) << "from " << c.from << " by " << c.direction;
    // The state was passed by reference, so this call goes on from where the last one ended: no
    // press, 30 more idle frames and a much tighter tolerance.
    EXPECT_NEAR(AfterArrowTap(s, 0, 0, 30), carousel::kSpace * c.to, 0.01f) << "it stays";
  }
}

TEST(ResultRules, TheRewardIsPaidLargestDigitFirst) {
  struct Case {
    int reward;
    int ticks;
  };
  // 1,500: four steps down to 10^3, one payout, one step down, five payouts.
  const Case cases[] = {{0, 0}, {1500, 11}, {1, 8}, {10'000'000, 1}, {25'000'000, 8}, {9, 16}, {-5, 0}};
  // Counting starts at the 10^7 digit, and a step down costs a tick just as a payout does. A
  // reward of 1 takes seven steps and one payout, 8 ticks; 25,000,000 takes two payouts, one step
  // and five payouts, also 8.
  for (const Case& c : cases) {
    results::Payout p{c.reward};
    int ticks = 0;
    while (ticks < results::kMaxTicks && results::PayoutTick(p)) ++ticks;
    EXPECT_EQ(ticks, c.ticks) << c.reward;
    // A positive reward must end at 0, while -5 is left as it was, with no tick spent on it.
    EXPECT_EQ(p.getGold, std::min(c.reward, 0)) << c.reward << ": everything paid";
  }
}

TEST(ResultRules, TheHintIndexWrapsEveryEightDefeats) {
  struct Case {
    int overCount, hint;
  };
  // The index stays within 0 to 7 even for a negative count: -1 gives 7, where the plain C++
  // remainder would be -1 and no valid index.
  const Case cases[] = {{1, 1}, {7, 7}, {8, 0}, {9, 1}, {15, 7}, {16, 0}, {-1, 7}};
  for (const Case& c : cases) EXPECT_EQ(results::HintIndex(c.overCount), c.hint) << c.overCount;
}

TEST(HangarText, StatisticsLinesInBothLanguages) {
  AircraftStats a;
  a.present = true;
  a.info = "説明";
  a.infoEn = "About";
  a.prName = "主砲";
  a.prNameEn = "Gun";
  a.subName = "副砲";
  a.subNameEn = "Shell";
  a.MaxAp = 900;
  a.maxLife = 1.5f;
  a.speed = 12;
  a.Armor = 3;
  a.gatya = {1, 2, 3};
  EXPECT_EQ(StatsText(a, 2, 4, 7, false, false),
            "REMAINING MACHINE:4\nAbout\nMAIN WEAPON:Gun\nSUB WEAPON:Shell\nAP:900\nLIFE:1.5\nSPEED:12\n"
            "ARMOR:3\nDEVELOPMENT COSTS:1110 GOLD\nCAPTURE:7\n");
  EXPECT_EQ(StatsText(a, 0, 0, 0, false, true),
            "残機:無限\n説明\n主武装:主砲\n副武装:副砲\nAP:900\n耐久:1.5\n速度:12\n装甲:3\n開発費:1110億\n"
            "捕獲数:0機\n");
  // A search limited to position 0 checks that the text starts with this line.
  EXPECT_EQ(StatsText(a, 0, 0, 0, false, false).rfind("REMAINING MACHINE:INFINITE\n", 0), 0u);
  EXPECT_EQ(StatsText(a, 2, 4, 7, true, false).find("REMAINING"), std::string::npos)
      << "no stock line for a wingman";
  // The cost is the sum of 10 raised to each of the three values: {1, 2, 3} gives 10 + 100 + 1,000
  // = 1,110 and {0, 0, 0} gives 3. The {9, 9, 10} case needs a 64-bit result.
  EXPECT_EQ(DevelopmentCost({0, 0, 0}), 3);
  EXPECT_EQ(DevelopmentCost({9, 9, 10}), 12'000'000'000);
}

TEST(HangarText, LongDescriptionsWrapAtBlanksOrAnywhereInJapanese) {
  // A line may fill the width exactly, as the 16 characters of "volley of homing" do, and the
  // blank at a break is replaced by the line break.
  EXPECT_EQ(WrapText("Twin guns and a volley of homing missiles.", 16),
            "Twin guns and a\nvolley of homing\nmissiles.");
  EXPECT_EQ(WrapText("短い", 16), "短い");
  // A Japanese character takes two units of width, so a width of 8 holds four of them.
  EXPECT_EQ(WrapText("バランスの取れた主力機", 8), "バランス\nの取れた\n主力機");
  EXPECT_EQ(WrapText("short", 16), "short");
}

}  // namespace
}  // namespace halvion
