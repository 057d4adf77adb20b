#include "state/class_tool_vectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
using namespace ClassTool;
constexpr float kPi = 3.1415927f;
constexpr float kTol = 1e-4f;

TEST(ClassToolVectors, HeadingToVector) {
  struct Case {
    float rotation, range;
    Vector2 expected;
  } cases[] = {
      {0, 1, {0, 1}},     // heading 0 faces up
      {90, 1, {-1, 0}},   // 90 faces left
      {-90, 1, {1, 0}},   // -90 faces right
      {180, 2, {0, -2}},  // the length scales both parts
      {45, std::sqrt(2.0f), {-1, 1}},
  };
  for (const Case& c : cases) {
    Vector2 v = AddArrow(c.rotation, c.range);
    EXPECT_NEAR(v.x, c.expected.x, kTol) << c.rotation;
    EXPECT_NEAR(v.y, c.expected.y, kTol) << c.rotation;
    Vector3 v3 = AddArrow3d(c.rotation, c.range);
    EXPECT_EQ(v3, Vector3(v.x, v.y, 0)) << c.rotation;
  }
  // The x-z form turns the other way round: sin on x, cos on z.
  Vector3 ex = AddArrowEx(90, 2);
  EXPECT_NEAR(ex.x, 2, kTol);
  EXPECT_EQ(ex.y, 0);
  EXPECT_NEAR(ex.z, 0, kTol);
  EXPECT_NEAR(AddArrowEx(0, 3).z, 3, kTol);
}

TEST(ClassToolVectors, GetArrowFacesTheFirstPointFromTheSecond) {
  struct Case {
    const char* label;
    Vector2 pos1, pos2;
    float expected;
    float tolerance;
  } cases[] = {
      {"above", {0, 1}, {0, 0}, 0, 0},
      {"below", {0, -1}, {0, 0}, kPi, 0},
      {"right", {1, 0}, {0, 0}, -kPi / 2, 1e-3f},
      {"left", {-1, 0}, {0, 0}, kPi / 2, 1e-3f},
      {"same height right", {5, 3}, {4, 3}, -kPi / 2, 1e-3f},
      {"same height left", {3, 3}, {4, 3}, kPi / 2, 1e-3f},
      {"same point", {2, 2}, {2, 2}, 0, 0},
      {"below right", {1, -1}, {0, 0}, kPi + kPi / 4, 1e-5f},  // results run up to 3pi/2
      {"above left", {-1, 1}, {0, 0}, kPi / 4, 1e-5f},
  };
  for (const Case& c : cases) {
    float a = GetArrow(c.pos1, c.pos2);
    EXPECT_NEAR(a, c.expected, c.tolerance) << c.label;
    EXPECT_EQ(GetArrow(Vector3(c.pos1.x, c.pos1.y, 9), Vector3(c.pos2.x, c.pos2.y, -4)), a) << c.label;
    EXPECT_EQ(GetArrow(c.pos1.x, c.pos1.y, c.pos2.x, c.pos2.y), a) << c.label;
    // Turning a body at pos2 to that heading points it at pos1.
    if (c.pos1 != c.pos2) {
      Vector2 forward = AddArrow(a * kRadToDeg, 1);
      Vector2 toTarget = (c.pos1 - c.pos2).normalized();
      EXPECT_NEAR(forward.x, toTarget.x, 1e-3f) << c.label;
      EXPECT_NEAR(forward.y, toTarget.y, 1e-3f) << c.label;
    }
  }
  // The x-z form reads z for y and answers in degrees.
  EXPECT_NEAR(GetArrow360({0, 7, 1}, {0, -3, 0}), 0, kTol);
  EXPECT_NEAR(GetArrow360({0, 0, -1}, {0, 0, 0}), 180, 1e-3f);
  EXPECT_NEAR(GetArrow360({-1, 5, 0}, {0, 0, 0}), 90, 1e-2f);
}

TEST(ClassToolVectors, AngleDifferences) {
  struct Case {
    const char* label;
    float r, al, expected;
  } sabun[] = {
      {"plain", 0.5f, 1.5f, 1.0f},
      {"three quarter turn wraps", 0, 3 * kPi / 2, -kPi / 2},
      {"pi stays", 0, kPi, kPi},
      {"minus pi stays", 0, -kPi, -kPi},
      {"below minus pi wraps", 0, -3 * kPi / 2, kPi / 2},
      {"several turns", 0, 4 * 6.2831855f + 0.25f, 0.25f},
      {"both large", 10 * kPi, 10 * kPi + 0.5f, 0.5f},
  };
  for (const Case& c : sabun) EXPECT_NEAR(Sabun(c.r, c.al), c.expected, 1e-5f) << c.label;
  EXPECT_EQ(Sabun(0, kPi), kPi);

  EXPECT_EQ(Sabun(0, 1, 0.5f), 0.5f);
  EXPECT_EQ(Sabun(0, -1, 0.5f), -0.5f);
  EXPECT_NEAR(Sabun(0, 0.2f, 0.5f), 0.2f, 1e-6f);
  EXPECT_NEAR(Sabun(0, 3 * kPi / 2, 1), -1, 1e-6f);  // wrapped before it is clamped

  Case sabun360[] = {
      {"plain", 10, 50, 40},      {"three quarter turn", 0, 270, -90}, {"half turn stays", 0, 180, 180},
      {"full turn", 10, -350, 0}, {"several turns", 0, 750, 30},       {"negative", 0, -190, 170},
  };
  for (const Case& c : sabun360) EXPECT_NEAR(Sabun360(c.r, c.al), c.expected, 1e-3f) << c.label;
}

TEST(ClassToolVectors, WildAnglesStillReturn) {
  // A heading spun far out by a bad physics step must not hang the wrap loops.
  float huge = Sabun(0, 1e9f);
  EXPECT_GE(huge, -kPi);
  EXPECT_LE(huge, kPi);
  EXPECT_GE(Sabun360(0, -3e12f), -180);
  EXPECT_LE(Sabun360(0, -3e12f), 180);
  EXPECT_TRUE(std::isinf(Sabun(0, std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(Sabun(0, std::nanf(""))));
  EXPECT_EQ(Sabun(0, std::numeric_limits<float>::infinity(), 0.5f), 0.5f);
}

TEST(ClassToolVectors, GetLengthIgnoresDepth) {
  EXPECT_EQ(GetLength({0, 0, 0}, {3, 4, 100}), 5);
  EXPECT_EQ(GetLength({1, 1, 0}, {1, 1, -7}), 0);
  EXPECT_NEAR(GetLength({-1, -2, 0}, {2, 2, 0}), 5, 1e-6f);
}

TEST(ClassToolVectors, CheckLookIncludesTheEdgeOfTheView) {
  const float lm = 50 * kDegToRad;
  const Vector3 viewer{0, 0, 0};
  const Vector3 ahead{0, 10, 0};  // heading 0
  EXPECT_TRUE(CheckLook(0, viewer, ahead, lm));
  EXPECT_TRUE(CheckLook(50, viewer, ahead, lm));
  EXPECT_TRUE(CheckLook(-50, viewer, ahead, lm));
  EXPECT_FALSE(CheckLook(50.1f, viewer, ahead, lm));
  EXPECT_FALSE(CheckLook(-50.1f, viewer, ahead, lm));
  // Headings past a full turn and targets behind.
  EXPECT_TRUE(CheckLook(360 + 30, viewer, ahead, lm));
  EXPECT_FALSE(CheckLook(0, viewer, {0, -10, 0}, lm));
  EXPECT_TRUE(CheckLook(180, {5, 5, 0}, {5, -20, 0}, lm));
}

TEST(ClassToolVectors, HomingTurnsTowardTheTargetWithinTheLimit) {
  testing::TestWorld world;
  Transform& turning = world->CreateGameObject("turning")->transform();
  Transform& target = world->CreateGameObject("target")->transform();
  target.SetPosition({-10, 0, 0});  // to the left: a turn of +90

  EXPECT_NEAR(Homing(target, turning, 180), 90, 1e-2f);
  EXPECT_NEAR(Homing(target, turning, 30), 30, 1e-4f);
  turning.SetRotation(720 + 80);  // two full turns over 80: the heading need not be wrapped
  EXPECT_NEAR(Homing(target, turning, 180), 10, 1e-2f);
  turning.SetRotation(180);
  EXPECT_NEAR(Homing(target, turning, 30), -30, 1e-4f);

  target.SetPosition({0, 10, 0});
  turning.SetRotation(0);
  // Leading the target by (-10, -10) aims where it will be: (-10, 0).
  EXPECT_NEAR(FutureHoming(target, {-10, -10, 0}, turning, 180), 90, 1e-2f);
  EXPECT_NEAR(FutureHoming(target, {0, 0, 0}, turning, 180), 0, 1e-4f);

  // The world heading counts, through the parent.
  Transform& carrier = world->CreateGameObject("carrier")->transform();
  carrier.SetRotation(60);
  turning.SetParent(&carrier, false);
  turning.localRotation = 0;
  turning.localPosition = {};
  target.SetPosition({-10, 0, 0});
  EXPECT_NEAR(Homing(target, turning, 180), 30, 1e-2f);
}

}  // namespace
}  // namespace halvion
