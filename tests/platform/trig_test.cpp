// The game's own sine, cosine, atan and atan2: the C library's special values, accuracy against
// double precision, and that they are the process's sinf / cosf / atanf / atan2f, Box2D's included.
#include "platform/trig.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace halvion::testing {
namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Steps between two floats of one sign.
int64_t UlpsApart(float a, float b) {
  return std::llabs(static_cast<int64_t>(Bits(a)) - static_cast<int64_t>(Bits(b)));
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
const float kPi = static_cast<float>(M_PI);

TEST(Trig, SpecialValuesAreTheCLibrarys) {
  struct Case {
    float y, x, expected;
  };
  const Case atan2Cases[] = {
      {0.0f, 1.0f, 0.0f},       {-0.0f, 1.0f, -0.0f},       {0.0f, -1.0f, kPi},
      {-0.0f, -1.0f, -kPi},     {0.0f, 0.0f, 0.0f},         {0.0f, -0.0f, kPi},
      {-0.0f, -0.0f, -kPi},     {1.0f, 0.0f, kPi / 2},      {-1.0f, -0.0f, -kPi / 2},
      {1.0f, kInf, 0.0f},       {-1.0f, -kInf, -kPi},       {kInf, 1.0f, kPi / 2},
      {-kInf, -5.0f, -kPi / 2}, {kInf, kInf, kPi / 4},      {-kInf, -kInf, -3 * kPi / 4},
      {1.0f, 1.0f, kPi / 4},    {1.0f, -1.0f, 3 * kPi / 4}, {-1.0f, -1.0f, -3 * kPi / 4},
  };
  for (const Case& c : atan2Cases) {
    float got = trig::Atan2(c.y, c.x);
    EXPECT_EQ(Bits(got), Bits(c.expected)) << "atan2(" << c.y << ", " << c.x << ") = " << got;
  }
  for (float v : {kNan, kInf, -kInf}) {
    EXPECT_TRUE(std::isnan(trig::Sin(v))) << v;
    EXPECT_TRUE(std::isnan(trig::Cos(v))) << v;
  }
  EXPECT_TRUE(std::isnan(trig::Atan2(kNan, 1.0f)));
  EXPECT_TRUE(std::isnan(trig::Atan(kNan)));
  EXPECT_EQ(Bits(trig::Atan(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(trig::Atan(kInf), kPi / 2);
  EXPECT_EQ(trig::Atan(-kInf), -kPi / 2);
  EXPECT_TRUE(std::isnan(trig::Atan2(1.0f, kNan)));
  EXPECT_EQ(Bits(trig::Sin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(trig::Cos(0.0f), 1.0f);
  EXPECT_EQ(trig::Sin(1e-20f), 1e-20f);
}

// The double-precision value rounded to float, but for the rare argument whose value lies
// within double rounding of halfway between two floats (then one step off); on every quadrant
// and well past a few turns, as headings in degrees turned to radians are.
TEST(Trig, AgreeWithDoublePrecisionRoundedToFloat) {
  int64_t worst = 0;
  int results = 0, off = 0;
  auto compare = [&](float got, double reference) {
    int64_t apart = UlpsApart(got, static_cast<float>(reference));
    worst = std::max(worst, apart);
    off += apart != 0;
    ++results;
  };
  for (int i = -200000; i <= 200000; ++i) {
    float x = static_cast<float>(i) * 0.000733f;  // about -147 .. 147 radians
    double d = x;
    compare(trig::Sin(x), std::sin(d));
    compare(trig::Cos(x), std::cos(d));
    compare(trig::Atan(x), std::atan(d));
    float y = 0.37f * x - 2.5f;
    compare(trig::Atan2(x, y), std::atan2(d, static_cast<double>(y)));
    compare(trig::Atan2(y, x), std::atan2(static_cast<double>(y), d));
  }
  EXPECT_LE(worst, 1);
  EXPECT_LE(off, results / 100000) << "of " << results;
  // Far out the platform's double functions answer: still accurate.
  for (float x : {2.0e6f, -3.5e7f, 1.0e30f})
    EXPECT_LE(UlpsApart(trig::Sin(x), static_cast<float>(std::sin(static_cast<double>(x)))), 1) << x;
}

// The C library's names answer with the game's functions, also inside Box2D's own code (a
// body's rotation is set from its angle there), so every platform turns bodies alike.
TEST(Trig, TheProcessSineAndBox2DsAreTheGames) {
  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  b2Body* body = world.CreateBody(&def);
  int differ = 0;
  for (int i = 0; i < 20000; ++i) {
    volatile float angle = static_cast<float>(i) * 0.000917f - 9.0f;
    float a = angle;
    if (Bits(sinf(a)) != Bits(trig::Sin(a)) || Bits(cosf(a)) != Bits(trig::Cos(a))) ++differ;
    if (Bits(atan2f(a, 1.5f)) != Bits(trig::Atan2(a, 1.5f)) || Bits(atanf(a)) != Bits(trig::Atan(a)))
      ++differ;
    body->SetTransform(b2Vec2(0, 0), a);
    const b2Rot& q = body->GetTransform().q;
    if (Bits(q.s) != Bits(trig::Sin(a)) || Bits(q.c) != Bits(trig::Cos(a))) ++differ;
  }
  EXPECT_EQ(differ, 0);
}

// Both at once give the bits of each alone: tiny, quadrant edges, far out and non-finite.
TEST(Trig, SinCosIsSinAndCos) {
  std::vector<float> xs = {0.0f, -0.0f,        1e-30f, -1e-5f,  0x1p-12f, kPi / 4, kPi / 2,
                           kPi,  -3 * kPi / 2, 2.0e6f, -3.5e7f, kInf,     -kInf,   kNan};
  for (int i = -50000; i <= 50000; ++i) xs.push_back(static_cast<float>(i) * 0.00271f);
  int differ = 0;
  for (float x : xs) {
    float s = 0, c = 0;
    sincosf(x, &s, &c);
    if (Bits(s) != Bits(trig::Sin(x)) || Bits(c) != Bits(trig::Cos(x))) {
      ++differ;
      ADD_FAILURE() << "x = " << x;
      if (differ > 5) break;
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace halvion::testing
