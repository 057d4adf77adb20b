// The player's control rules as plain values: stick thrust, side thrust and turn limits, the
// stick regions, the key table's override order and the AP of movement.
#include "battle/control/control_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvion::control {
namespace {

// The cases share a slope of 9 per pixel at this force: 20 px gives 180 and -10 px gives -90. The
// caps differ by direction and shape: forward 720 for Duende and 864, or 1.2 times the force, for
// Fighter; backward a quarter of the force (-180) for Duende and an eighth (-90) for Fighter.
TEST(ControlRules, MoveStickThrustLimits) {
  struct Case {
    float dy;
    Shape shape;
    float t;
  };
  const float f = 720;
  const std::vector<Case> cases = {
      {20, Shape::Duende, 180},    {200, Shape::Duende, 720},   {200, Shape::Fighter, 864},
      {-200, Shape::Duende, -180}, {-200, Shape::Fighter, -90}, {-10, Shape::Duende, -90},
      {-10, Shape::Fighter, -90},  {20, Shape::Fighter, 180},   {0, Shape::Tank, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(StickThrust(c.dy, f, c.shape), c.t)
        << "dy " << c.dy << " shape " << static_cast<int>(c.shape);
}

// Side thrust grows by 5 per pixel at force 720 and stops at half the force, 360, either way.
// Turning takes 11 px per unit, so 44 px gives 4, and stops at the limit passed in, here 8.
TEST(ControlRules, SideThrustAndTurnLimits) {
  EXPECT_FLOAT_EQ(StickSide(10, 720), 50);
  EXPECT_FLOAT_EQ(StickSide(100, 720), 360);
  EXPECT_FLOAT_EQ(StickSide(-100, 720), -360);
  EXPECT_FLOAT_EQ(StickTurn(44, 8), 4);
  EXPECT_FLOAT_EQ(StickTurn(200, 8), 8);
  EXPECT_FLOAT_EQ(StickTurn(-200, 8), -8);
}

// A tank's side thrust is folded into its turn and then cleared, while forward thrust stays. Side
// 100 adds 4 to the turn of 1, giving 5; side 360 on top of a turn of 6 would pass the limit and
// is cut to 8.
TEST(ControlRules, TankTurnsInsteadOfSliding) {
  Steer in{.t = 100, .s = 100, .q = 1};
  TankTurn(in, 8);
  EXPECT_FLOAT_EQ(in.q, 5);
  EXPECT_FLOAT_EQ(in.s, 0);
  EXPECT_FLOAT_EQ(in.t, 100);
  Steer hard{.s = 360, .q = 6};
  TankTurn(hard, 8);
  EXPECT_FLOAT_EQ(hard.q, 8);
}

TEST(ControlRules, AnchorTrailsOnlyBeyondItsSlack) {
  EXPECT_EQ(DriftAnchor({100, 100}, {120, 120}, 33), (Vector2{100, 100}));  // 28 px away
  // The finger is 60 px away, 27 beyond the slack, yet one call moves the anchor just 2 px towards
  // it, so it trails instead of jumping.
  Vector2 moved = DriftAnchor({100, 100}, {100, 160}, 33);
  EXPECT_FLOAT_EQ(moved.x, 100);
  EXPECT_FLOAT_EQ(moved.y, 102);
}

// The move stick takes x below 480 and y below 272, the lower left quarter. The turn stick starts
// at x 480 and is lower: 180.5 is inside and 181 outside, which fits a third of 544 with the
// fraction dropped.
TEST(ControlRules, StickRegions) {
  struct Case {
    Vector2 p;
    bool move, turn;
  };
  // 960 x 544, positions from the bottom left.
  const std::vector<Case> cases = {
      {{100, 100}, true, false},  {{479, 271}, true, false},
      {{100, 272}, false, false},  // upper left half
      {{480, 100}, false, true},  {{959, 180.5f}, false, true},
      {{959, 181}, false, false}, {{700, 181.5f}, false, false},
      {{700, 400}, false, false},  // upper right
      {{-1, 100}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InMoveStick(c.p, 960, 544), c.move) << c.p.x << "," << c.p.y;
    EXPECT_EQ(InTurnStick(c.p, 960, 544), c.turn) << c.p.x << "," << c.p.y;
  }
}

// The expected values are thrust, side and turn, in that order. Later keys override earlier ones:
// E, Q, left, right, up, down. Up with right shows the steps: right sets side 360, then up sets
// thrust 720, halves the side to 180 and turns by 8. Down clears the side instead, and replaces
// the 720 of an up key with -180.
TEST(ControlRules, KeyTableOverrideOrder) {
  struct Case {
    std::string what;
    Held held;
    bool tank;
    Steer out;
  };
  const float f = 720, ts = 8;
  const std::vector<Case> cases = {
      {"nothing", {}, false, {0, 0, 0}},
      {"axes", {.horizontal = 0.5f, .vertical = 0.5f, .rightHorizontal = -1}, false, {360, 180, -8}},
      {"axis back is a quarter", {.vertical = -1}, false, {-180, 0, 0}},
      {"tank axes turn", {.horizontal = 0.5f, .rightHorizontal = 0.25f}, true, {0, 0, 6}},
      {"E turns clockwise", {.turnRight = true}, false, {0, 0, 8}},
      {"Q after E wins", {.turnRight = true, .turnLeft = true}, false, {0, 0, -8}},
      {"left slides", {.left = true}, false, {0, -360, 0}},
      {"left turns a tank", {.left = true}, true, {0, 0, -8}},
      {"right after left wins", {.left = true, .right = true}, false, {0, 360, 0}},
      {"right turns a tank", {.turnLeft = true, .right = true}, true, {0, 0, 8}},
      {"up with right turns and halves", {.right = true, .up = true}, false, {720, 180, 8}},
      {"up with left", {.left = true, .up = true}, false, {720, -180, -8}},
      {"up alone", {.up = true, .vertical = -1}, false, {720, 0, 0}},
      {"down with right turns clockwise", {.right = true, .down = true}, false, {-180, 0, 8}},
      {"down with left", {.left = true, .down = true}, false, {-180, 0, -8}},
      {"down beats up", {.up = true, .down = true}, false, {-180, 0, 0}},
      {"down keeps an E turn", {.turnRight = true, .down = true}, false, {-180, 0, 8}},
  };
  for (const Case& c : cases) {
    Steer s = KeySteer(c.held, f, ts, c.tank);
    EXPECT_FLOAT_EQ(s.t, c.out.t) << c.what;
    EXPECT_FLOAT_EQ(s.s, c.out.s) << c.what;
    EXPECT_FLOAT_EQ(s.q, c.out.q) << c.what;
  }
}

TEST(ControlRules, MovementApKeepsTheFraction) {
  // Full input for one second of 30 frames costs 150 AP with moveAp 3.
  float moveTime = 0;
  int paid = 0;
  // A full-input frame charges 5 AP. Whole points are returned as a negative number and the rest
  // stays in moveTime for the next call.
  for (int i = 0; i < 30; ++i) paid += ChargeMoveTime(moveTime, 1.0f / 30, 3);
  EXPECT_NEAR(paid + moveTime, -150, 0.01);
  EXPECT_GE(paid, -150);
  // Rounding may leave the last point just short of whole in moveTime, so -149 is accepted; the
  // sum with the remainder above must still come to -150.
  EXPECT_LE(paid, -149);
  EXPECT_GT(moveTime, -1);
  // A small input pays nothing in its first frame but adds up.
  moveTime = 0;
  // A share of 0.1 charges 0.5 AP a frame: the first call returns 0 and keeps -0.5, the second
  // reaches -1 and pays it.
  EXPECT_EQ(ChargeMoveTime(moveTime, 1.0f / 30, 3, 0.1f), 0);
  EXPECT_NEAR(moveTime, -0.5f, 1e-5);
  EXPECT_EQ(ChargeMoveTime(moveTime, 1.0f / 30, 3, 0.1f), -1);
  EXPECT_NEAR(moveTime, 0, 1e-5);
}

// Signs don't matter, and the share stops at 1 even with full thrust and full turn together. A
// turn of -2 against a limit of 8 already counts as half.
TEST(ControlRules, ShareOfFullInput) {
  EXPECT_FLOAT_EQ(SteerShare({.t = 360}, 720, 8), 0.5f);
  EXPECT_FLOAT_EQ(SteerShare({.t = -90, .s = 90}, 720, 8), 0.25f);
  EXPECT_FLOAT_EQ(SteerShare({.q = -2}, 720, 8), 0.5f);
  EXPECT_FLOAT_EQ(SteerShare({.t = 720, .q = 8}, 720, 8), 1);
}

}  // namespace
}  // namespace halvion::control
