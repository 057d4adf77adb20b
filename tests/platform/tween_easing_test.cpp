// Easing curves at their known points, for a start that is not 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/tween/easing.h"

namespace halvion::testing {
namespace {

constexpr float kStart = 2;
constexpr float kEnd = 10;

struct Known {
  EaseType type;
  double half;  // shape at t = 0.5
};

// Half-way values of the standard curves (from their closed forms).
const Known kKnown[] = {
    {EaseType::linear, 0.5},
    {EaseType::easeInQuad, 0.25},
    {EaseType::easeOutQuad, 0.75},
    {EaseType::easeInOutQuad, 0.5},
    {EaseType::easeInCubic, 0.125},
    {EaseType::easeOutCubic, 0.875},
    {EaseType::easeInOutCubic, 0.5},
    {EaseType::easeInQuart, 0.0625},
    {EaseType::easeOutQuart, 0.9375},
    {EaseType::easeInOutQuart, 0.5},
    {EaseType::easeInQuint, 0.03125},
    {EaseType::easeOutQuint, 0.96875},
    {EaseType::easeInOutQuint, 0.5},
    {EaseType::easeInSine, 0.29289322},
    {EaseType::easeOutSine, 0.70710678},
    {EaseType::easeInOutSine, 0.5},
    {EaseType::easeInExpo, 0.03125},
    {EaseType::easeOutExpo, 0.96875},
    {EaseType::easeInOutExpo, 0.5},
    {EaseType::easeInCirc, 0.13397460},
    {EaseType::easeOutCirc, 0.86602540},
    {EaseType::easeInOutCirc, 0.5},
    {EaseType::easeInBounce, 0.234375},
    {EaseType::easeOutBounce, 0.765625},
    {EaseType::easeInOutBounce, 0.5},
    {EaseType::easeInBack, -0.0876975},
    {EaseType::easeOutBack, 1.0876975},
    {EaseType::easeInOutBack, 0.5},
    {EaseType::easeInElastic, -0.015625},
    {EaseType::easeOutElastic, 1.015625},
    {EaseType::easeInOutElastic, 0.5},
};

TEST(Easing, KnownPointsWithANonZeroStart) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(std::string(Easing::Name(k.type)));
    EXPECT_EQ(Easing::Ease(k.type, kStart, kEnd, 0), kStart);
    EXPECT_NEAR(Easing::Ease(k.type, kStart, kEnd, 0.5f), kStart + (kEnd - kStart) * k.half, 1e-5);
    EXPECT_EQ(Easing::Ease(k.type, kStart, kEnd, 1), kEnd);
    // Running the other way mirrors the curve about the middle of the range.
    EXPECT_NEAR(Easing::Ease(k.type, kEnd, kStart, 0.5f), kEnd - (kEnd - kStart) * k.half, 1e-5);
  }
}

// Every in-out curve passes 0.5 half-way, so the quarter points tell them apart: the first
// half is the in curve run twice as fast and halved, the second its mirror (back and elastic
// have their own in-out overshoot and period).
struct Quarters {
  EaseType type;
  double quarter;  // shape at t = 0.25; at 0.75 it is 1 − this
};
const Quarters kInOutQuarters[] = {
    {EaseType::easeInOutQuad, 0.125},       {EaseType::easeInOutCubic, 0.0625},
    {EaseType::easeInOutQuart, 0.03125},    {EaseType::easeInOutQuint, 0.015625},
    {EaseType::easeInOutSine, 0.14644661},  {EaseType::easeInOutExpo, 0.015625},
    {EaseType::easeInOutCirc, 0.06698730},  {EaseType::easeInOutBounce, 0.1171875},
    {EaseType::easeInOutBack, -0.09968184}, {EaseType::easeInOutElastic, 0.01196944},
};

TEST(Easing, InOutCurvesAtTheirQuarterPoints) {
  for (const Quarters& q : kInOutQuarters) {
    SCOPED_TRACE(std::string(Easing::Name(q.type)));
    EXPECT_NEAR(Easing::Ease(q.type, kStart, kEnd, 0.25f), kStart + (kEnd - kStart) * q.quarter, 1e-5);
    EXPECT_NEAR(Easing::Ease(q.type, kStart, kEnd, 0.75f), kStart + (kEnd - kStart) * (1 - q.quarter), 1e-5);
  }
}

TEST(Easing, EndsAreExactAndTimeIsClamped) {
  for (int i = 0; i <= static_cast<int>(EaseType::easeInOutElastic); ++i) {
    auto type = static_cast<EaseType>(i);
    SCOPED_TRACE(std::string(Easing::Name(type)));
    EXPECT_EQ(Easing::Ease(type, -3.5f, 7.25f, 0), -3.5f);
    EXPECT_EQ(Easing::Ease(type, -3.5f, 7.25f, 1), 7.25f);
    EXPECT_EQ(Easing::Ease(type, -3.5f, 7.25f, -1), -3.5f);
    EXPECT_EQ(Easing::Ease(type, -3.5f, 7.25f, 2), 7.25f);
  }
  // The exponential curve starts exactly at its start, not 2^-10 of the range past it.
  EXPECT_EQ(Easing::Ease(EaseType::easeInExpo, 100, 200, 0), 100);
  EXPECT_GT(Easing::Ease(EaseType::easeInExpo, 100, 200, 0.001f), 100);
}

TEST(Easing, BounceStaysInsideTheRangeForAnyStart) {
  for (EaseType type : {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce}) {
    for (auto [start, end] : {std::pair{5.0f, 6.0f}, std::pair{-4.0f, -9.0f}}) {
      float lo = std::min(start, end), hi = std::max(start, end);
      for (int i = 0; i <= 100; ++i) {
        float v = Easing::Ease(type, start, end, i / 100.0f);
        EXPECT_GE(v, lo - 1e-5f) << Easing::Name(type) << " t=" << i / 100.0f;
        EXPECT_LE(v, hi + 1e-5f) << Easing::Name(type) << " t=" << i / 100.0f;
      }
    }
  }
  // Bounces touch the end (or start) between hops.
  EXPECT_NEAR(Easing::Ease(EaseType::easeOutBounce, 5, 6, 1 / 2.75f), 6, 1e-5);
}

TEST(Easing, OvershootingCurvesLeaveTheRange) {
  auto extremes = [](EaseType type) {
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
      float v = Easing::Ease(type, 0, 1, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_NEAR(extremes(EaseType::easeOutBack).second, 1.1, 0.01);  // about 10 % past the end
  EXPECT_NEAR(extremes(EaseType::easeInBack).first, -0.1, 0.01);   // and before the start
  EXPECT_GT(extremes(EaseType::easeOutElastic).second, 1.2);
  EXPECT_LT(extremes(EaseType::easeInElastic).first, -0.2);
  EXPECT_GT(extremes(EaseType::spring).second, 1.0);
  auto linear = extremes(EaseType::linear);
  EXPECT_EQ(linear.first, 0);
  EXPECT_EQ(linear.second, 1);
}

TEST(Easing, PunchWobblesAndComesBack) {
  EXPECT_EQ(Easing::Punch(2, 0), 0);
  EXPECT_EQ(Easing::Punch(2, 1), 0);
  EXPECT_GT(Easing::Punch(2, 0.05f), 0.5f);  // out towards the amplitude first
  EXPECT_LT(Easing::Punch(2, 0.2f), 0);      // then past rest the other way
  EXPECT_LT(std::abs(Easing::Punch(2, 0.9f)), 0.01f);
  EXPECT_EQ(Easing::Ease(EaseType::punch, 3, 5, 1), 3) << "a punch ends where it started";
}

TEST(Easing, NamesAsTheGameSpellsThem) {
  for (int i = 0; i <= static_cast<int>(EaseType::punch); ++i) {
    auto type = static_cast<EaseType>(i);
    EXPECT_EQ(Easing::Find(Easing::Name(type)), type);
  }
  EXPECT_EQ(Easing::Find("easeOutBounce"), EaseType::easeOutBounce);
  EXPECT_EQ(Easing::Find("easeinoutcubic"), EaseType::easeInOutCubic);
  EXPECT_EQ(Easing::Find("easeOutBonce"), std::nullopt);

  Log::Capture log;
  EXPECT_EQ(Easing::FromName("easeOutBonce"), EaseType::linear);
  EXPECT_TRUE(log.Contains("easeOutBonce"));
  EXPECT_EQ(Easing::FromName("easeOutBack"), EaseType::easeOutBack);
}

}  // namespace
}  // namespace halvion::testing
