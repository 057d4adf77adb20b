// The AI's decisions as plain values: the stance draw, the attack and stuck tests, pushes,
// the line-cast readings and the sight rule.
#include "battle/ai/ai_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvion::ai {
namespace {

TEST(AiRules, StanceDraw) {
  // Of the four draws one gives Guard, one Kaihi and two None, so even draws mean 25, 25 and 50
  // percent. The battle test of the stance odds expects the same shares.
  EXPECT_EQ(StanceOfDraw(0), DefAction::Guard);
  EXPECT_EQ(StanceOfDraw(1), DefAction::Kaihi);
  EXPECT_EQ(StanceOfDraw(2), DefAction::None);
  EXPECT_EQ(StanceOfDraw(3), DefAction::None);
}

TEST(AiRules, AttackTest) {
  struct Case {
    std::string what;
    AttackCheck c;
    bool attack;
  };
  // The base must not attack by itself, so that the one or few fields a row changes are what turn
  // the answer.
  const AttackCheck base{.rot = 0, .turnSpeed = 8, .enemyCount = 10, .gap = 2, .ap = 800};
  auto with = [&](auto change) {
    // Working on a copy keeps one row's change from leaking into the next.
    AttackCheck c = base;
    change(c);
    return c;
  };
  // A small gap, more than 250 steps, less than 200 AP or a turret or fort shape each give a
  // reason to attack. The aim must also have settled: with turnSpeed 8, a rot of 7 is refused and
  // -6.9 accepted, so the size counts and not the sign. A kamikaze goes by the gap alone: close,
  // it attacks with rot 8 and inFlag off, and far off, 10 AP does not set it going.
  const std::vector<Case> cases = {
      {"far, fresh, settled", base, false},
      {"close", with([](AttackCheck& c) { c.gap = 0.4f; }), true},
      {"long in the state", with([](AttackCheck& c) { c.enemyCount = 251; }), true},
      {"250 steps is not enough", with([](AttackCheck& c) { c.enemyCount = 250; }), false},
      {"a turret", with([](AttackCheck& c) { c.shape = Shape::Cannon; }), true},
      {"a fort", with([](AttackCheck& c) { c.shape = Shape::Toride; }), true},
      {"low AP", with([](AttackCheck& c) { c.ap = 199; }), true},
      {"200 AP", with([](AttackCheck& c) { c.ap = 200; }), false},
      {"aim not settled", with([](AttackCheck& c) {
         c.gap = 0.1f;
         c.rot = 7;
       }),
       false},
      {"aim just settled", with([](AttackCheck& c) {
         c.gap = 0.1f;
         c.rot = -6.9f;
       }),
       true},
      {"inFlag off", with([](AttackCheck& c) {
         c.gap = 0.1f;
         c.inFlag = false;
       }),
       false},
      {"kamikaze close, turning", with([](AttackCheck& c) {
         c.cpu = Cpu::Kamikaze;
         c.gap = 0.4f;
         c.rot = 8;
         c.inFlag = false;
       }),
       true},
      {"kamikaze far, low AP", with([](AttackCheck& c) {
         c.cpu = Cpu::Kamikaze;
         c.ap = 10;
       }),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShouldAttack(c.c), c.attack) << c.what;
}

TEST(AiRules, StuckTests) {
  // The small-value rule starts above 150 for a Duende and needs a value under a limit between
  // 0.005 and 0.02. A Cannon is let off it at 300, but above 400 both count as stuck, whatever the
  // last value is, as the 5 shows.
  EXPECT_FALSE(FindStuck(Shape::Duende, 150, 0));
  EXPECT_TRUE(FindStuck(Shape::Duende, 151, 0.005f));
  EXPECT_FALSE(FindStuck(Shape::Duende, 151, 0.02f));
  EXPECT_FALSE(FindStuck(Shape::Cannon, 300, 0));
  EXPECT_TRUE(FindStuck(Shape::Cannon, 401, 0));
  EXPECT_TRUE(FindStuck(Shape::Duende, 401, 5));
  // MoveStuck needs both a count above 130 and a tiny value, while MoveDone needs only one of its
  // two: a count above 200 or a value below 0.3. The last line sits exactly on both limits and is
  // not done.
  EXPECT_TRUE(MoveStuck(131, 0.0005f));
  EXPECT_FALSE(MoveStuck(130, 0));
  EXPECT_FALSE(MoveStuck(200, 0.002f));
  EXPECT_TRUE(MoveDone(201, 3));
  EXPECT_TRUE(MoveDone(0, 0.29f));
  EXPECT_FALSE(MoveDone(200, 0.3f));
}

void ExpectNear(Vector2 a, Vector2 b) {
  // The tolerance takes up float rounding in the square root and the division.
  EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

TEST(AiRules, Pushes) {
  // The vector (3, 4) has length 5, so its direction is (0.6, 0.8), and 720 times that is (432,
  // 576). A vector of almost no length has no usable direction and must give zero.
  ExpectNear(Toward({3, 4}, 720), (Vector2{432, 576}));
  ExpectNear(Toward({0.000001f, 0}, 720), (Vector2{0, 0}));
  ExpectNear(MovePush({3, 4}, 100), (Vector2{60, 80}));
  // Inside the last unit the push weakens with the distance.
  ExpectNear(MovePush({0.3f, 0.4f}, 100), (Vector2{30, 40}));
  // A craft is pulled by (2, 4) for an offset of (2, 3), so the pull is not the plain offset. A
  // turret gets no pull.
  ExpectNear(ApproachPull({2, 3, 0}, Shape::Duende), (Vector2{2, 4}));
  ExpectNear(ApproachPull({2, 3, 0}, Shape::Cannon), (Vector2{0, 0}));
}

TEST(AiRules, LineCastReadings) {
  // The numbers are hits counted along a line. For the two spot tests the first is the line to the
  // spot and the second the line from the spot to the target: at most 1 hit on the way, then at
  // most 2 to approach or at least 4 to hide. The Esc battle test checks the same hiding limits on
  // real walls.
  EXPECT_TRUE(FreeLine(2));
  EXPECT_FALSE(FreeLine(3));
  EXPECT_TRUE(ApproachSpot(1, 2));
  EXPECT_FALSE(ApproachSpot(2, 2));
  EXPECT_FALSE(ApproachSpot(1, 3));
  EXPECT_TRUE(HidingSpot(1, 4));
  EXPECT_TRUE(HidingSpot(0, 5));
  EXPECT_FALSE(HidingSpot(1, 3));  // one wall between is not hidden enough
  EXPECT_FALSE(HidingSpot(2, 5));
}

TEST(AiRules, ChoosePatternDrawsAgainOnlyOnARepeat) {
  struct Case {
    std::vector<int> draws;
    int previous, chosen, drawsTaken;
  };
  for (const Case& c : std::vector<Case>{{{2, 3}, 1, 2, 1},
                                         {{1, 1}, 1, 1, 2} /* the second may repeat */,
                                         {{1, 0}, 1, 0, 2},
                                         {{0, 5}, -1, 0, 1}}) {
    size_t taken = 0;
    // Reading with at() makes a draw beyond the listed ones throw, so taking too many cannot go
    // unnoticed. In the second row 1 repeats the previous pattern, is drawn again as 1 and is then
    // kept, after two draws.
    int chosen = ChoosePattern([&] { return c.draws.at(taken++); }, c.previous);
    EXPECT_EQ(chosen, c.chosen) << "previous " << c.previous;
    EXPECT_EQ(static_cast<int>(taken), c.drawsTaken) << "previous " << c.previous;
  }
}

TEST(AiRules, Sight) {
  // Either flag is enough alone, and so is a last value of 0 or more. In battle that value behaves
  // like hitTime, which tests set to -1 to rule the hit flash out.
  EXPECT_TRUE(AlwaysSeen(true, false, -1));
  EXPECT_TRUE(AlwaysSeen(false, true, -1));
  EXPECT_TRUE(AlwaysSeen(false, false, 0));
  EXPECT_FALSE(AlwaysSeen(false, false, -0.1f));
  EXPECT_TRUE(SeenThrough(true, 2, false));
  EXPECT_TRUE(SeenThrough(true, 2, true));  // a short cast is not checked for walls
  EXPECT_TRUE(SeenThrough(true, 3, false));
  EXPECT_FALSE(SeenThrough(true, 3, true));
  EXPECT_FALSE(SeenThrough(false, 1, false));
}

TEST(AiRules, ShotLineNearestTheTarget) {
  struct Case {
    const char* what;
    int waza;
    float freeShot, heading, bearing, offset;
  };
  // The answer is the shot line closest to the target, as an offset from the heading. With heading
  // 90 and bearing 260 the target is 170 degrees round, so 135 is 35 away and -135 is 55 away, and
  // 135 wins. With heading 350 and bearing 30 the difference is 40 across the wrap, which gives
  // 45. A target outside the fan gets the outermost line: 80 gives 30.
  for (const Case& c : std::vector<Case>{
           {"diagonals, target ahead and a little left", 5, 0, 0, 10, 45},
           {"diagonals, target ahead and a little right", 5, 0, 0, -10, -45},
           {"diagonals, target behind", 5, 0, 90, 260, 135},
           {"diagonals, across 360", 5, 0, 350, 30, 45},
           {"sides and back, target ahead", 20, 0, 0, 5, 30},
           {"sides and back, target behind", 20, 0, 0, 170, 180},
           {"two backward diagonals", 22, 0, 0, 100, 135},
           {"single shot", 0, 0, 0, 90, 0},
           {"five ways, target off to the side", 7, 0, 0, 80, 30},
           // The free pattern's last three lines mirror about heading 0 and do not turn with
           // the craft: only its first three count.
           {"free pattern", 21, 0, 0, -60, 40},
           {"charged bomb: no line of its own", 6, 0, 0, 120, 0},
           {"storm: no line of its own", 18, 0, 0, 120, 0},
       }) {
    EXPECT_FLOAT_EQ(ShotLineOffset(c.waza, c.freeShot, c.heading, c.bearing), c.offset) << c.what;
  }
}

}  // namespace
}  // namespace halvion::ai
