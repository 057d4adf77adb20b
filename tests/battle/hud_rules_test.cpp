// The HUD's plain rules: caption texts, contrast, and the edge arrow's place.
#include "battle/hud/hud_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvion::hud {
namespace {

// The ratio runs from 1 for two equal colours to 21 for black and white. Each pair is tried in
// both orders.
TEST(HudRules, ContrastOfKnownPairs) {
  struct Case {
    Color a, b;
    float ratio;
  };
  const Case cases[] = {
      {Color::black(), Color::white(), 21},
      {Color::white(), Color::white(), 1},
      {{0.5f, 0.5f, 0.5f}, Color::white(), 3.98f},    // mid grey: not enough for a caption
      {{1, 0.7f, 0.9f}, {0.8f, 0.15f, 0.2f}, 3.28f},  // pink on red
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.1f);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.1f) << "the order of the two does not matter";
  }
}

// The top colour counts by its alpha and the ground by the rest: black at 0.8 over white leaves 0
// * 0.8 + 1 * 0.2 = 0.2. A top with alpha 1 hides the ground fully.
TEST(HudRules, OverMixesByTheTopAlpha) {
  Color c = Over({0, 0, 0, 0.8f}, Color::white());
  EXPECT_NEAR(c.r, 0.2f, 1e-5f);
  EXPECT_EQ(c.a, 1);
  EXPECT_EQ(Over({1, 0, 0, 1}, Color::white()), Color(1, 0, 0, 1));
}

// A life of 0.3 shows as 1 and a negative one as 0. A caption drops a price of 0, and drops the
// key when the flag is false or the key's name is empty.
TEST(HudRules, Captions) {
  EXPECT_EQ(OfMax(120, 200), "120/200");
  EXPECT_EQ(OfMax(0.3f, 200), "1/200") << "a living craft never reads 0";
  EXPECT_EQ(OfMax(-5, 200), "0/200");
  EXPECT_EQ(ButtonCaption(300, "C", true), "300 AP  [C]");
  EXPECT_EQ(ButtonCaption(300, "C", false), "300 AP");
  EXPECT_EQ(ButtonCaption(0, "T", true), "[T]");
  EXPECT_EQ(ButtonCaption(0, "T", false), "");
  EXPECT_EQ(ButtonCaption(100, "", true), "100 AP");
}

// Points are measured from the view's centre. The arrow lies on a frame pulled in by the margin:
// 4.8 - 0.3 = 4.5 across, 2.72 - 0.3 = 2.42 up. For (10, 10) the smaller factor, 2.42 / 10, scales
// the direction to (2.42, 2.42).
TEST(HudRules, ArrowSitsOnTheEdgeTowardTheEnemy) {
  const Vector2 half{4.8f, 2.72f};
  const float margin = 0.3f;
  EXPECT_FALSE(ArrowToward({1, 1}, half, margin)) << "in view: no arrow";
  EXPECT_FALSE(ArrowToward({4.8f, -2.72f}, half, margin)) << "on the corner still counts as in view";
  struct Case {
    Vector2 enemy;
    Vector2 at;
    float heading;
  };
  const Case cases[] = {
      {{0, 10}, {0, 2.42f}, 0},         // straight up
      {{20, 0}, {4.5f, 0}, -90},        // right: heading turns clockwise
      {{-20, 0}, {-4.5f, 0}, 90},       // left
      {{0, -9}, {0, -2.42f}, 180},      // down
      {{10, 10}, {2.42f, 2.42f}, -45},  // up right: meets the top edge first
  };
  for (const Case& c : cases) {
    auto a = ArrowToward(c.enemy, half, margin);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->position.x, c.at.x, 1e-4f) << c.enemy.x << "," << c.enemy.y;
    EXPECT_NEAR(a->position.y, c.at.y, 1e-4f) << c.enemy.x << "," << c.enemy.y;
    // Headings are compared modulo 360, so 180 and -180 count as the same direction.
    EXPECT_NEAR(std::remainder(a->heading - c.heading, 360.0f), 0, 1e-3f) << c.enemy.x << "," << c.enemy.y;
  }
}

// A box is given by its centre and half its size; the limits are 2 - 0.1 = 1.9 and 4 - 0.1 = 3.9.
// A right edge at 1.5 + 1 = 2.5 therefore moves by -0.6.
TEST(HudRules, ABoxMovesInsideTheScreenOnlyAsFarAsItMust) {
  const Vector2 half{2, 4};
  const float margin = 0.1f;
  struct Case {
    Box box;
    Vector2 move;
    const char* what;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 0.2f}}, {0, 0}, "well inside"},
      {{{0.9f, 0}, {1, 0.2f}}, {0, 0}, "touching the margin"},
      {{{1.5f, 0}, {1, 0.2f}}, {-0.6f, 0}, "over the right edge"},
      {{{-3, 0}, {1, 0.2f}}, {2.1f, 0}, "past the left edge"},
      {{{0.5f, 3.9f}, {1, 0.2f}}, {0, -0.2f}, "over the top"},
      {{{0, -4.5f}, {1, 0.2f}}, {0, 4.5f - 3.7f}, "below the bottom"},
      {{{1.2f, 0}, {3, 0.2f}}, {-1.2f, 0}, "wider than the screen: centred"},
  };
  for (const Case& c : cases) {
    const Vector2 m = InsideOf(c.box, half, margin);
    EXPECT_NEAR(m.x, c.move.x, 1e-4f) << c.what;
    EXPECT_NEAR(m.y, c.move.y, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace halvion::hud
