// What each kind of tween changes: moves, scales, rotations, colours, values, shakes,
// punches and paths.
#include <cmath>
#include <vector>

#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween_path.h"
#include "tests/platform/tween_test_support.h"

namespace halvion::testing {
namespace {

// With a linear curve over one second, the value after half a second is the plain midpoint, which
// makes the expected halves easy to work out.
const TweenParams kLinear{.time = 1, .easetype = EaseType::linear};

TEST_F(TweenWorld, MovesToFromAndByTouchOnlyTheGivenAxes) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> start;
    Vector3 half, end;
  };
  const Vector3 rest{1, 2, 3};
  // Axes that a case leaves unset must keep their rest values. For "by y" the amount is relative:
  // y goes from 2 through 0 to -2, while x and z stay 1 and 3.
  const Case cases[] = {
      {"to",
       [](GameObject& o) {
         Tween::MoveTo(o, Vector3{5, 6, 7}, kLinear);
       },
       {3, 4, 5},
       {5, 6, 7}},
      {"to x only", [](GameObject& o) { Tween::MoveTo(o, Axes{.x = 9}, kLinear); }, {5, 2, 3}, {9, 2, 3}},
      {"from",
       [](GameObject& o) {
         // The given position is the start and the rest position is the end: x jumps to -1, is 0
         // half way and returns to 1.
         Tween::MoveFrom(o, Vector3{-1, 0, 1}, kLinear);
       },
       {0, 1, 2},
       {1, 2, 3}},
      {"by y", [](GameObject& o) { Tween::MoveBy(o, Axes{.y = -4}, kLinear); }, {1, 0, 3}, {1, -2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left the object at its own end, so each one starts again from rest.
    obj->transform().SetPosition(rest);
    c.start(*obj);
    Seconds(0.5);
    EXPECT_EQ(obj->transform().position(), c.half);
    Seconds(0.5);
    EXPECT_EQ(obj->transform().position(), c.end);
  }
}

TEST_F(TweenWorld, LocalMovesFollowTheParent) {
  GameObject* parent = w->CreateGameObject("parent");
  parent->transform().SetPosition({100, 0});
  obj->transform().SetParent(&parent->transform(), false);
  // The target is measured from the parent: local x 2 under a parent at 100 is world x 102. Taken
  // as a world position it would leave local x at -98.
  Tween::MoveTo(*obj, Vector3{2, 0, 0}, {.time = 1, .easetype = EaseType::linear, .islocal = true});
  Seconds(1);
  EXPECT_EQ(obj->transform().localPosition, (Vector3{2, 0, 0}));
  EXPECT_EQ(obj->transform().position(), (Vector3{102, 0, 0}));
}

TEST_F(TweenWorld, ScalesMultiplyAndComeBackFrom) {
  obj->transform().localScale = {2, 2, 2};
  // Factors, not amounts to add: 2 * 2 = 4, 2 * 0.5 = 1 and 2 * 1 = 2.
  Tween::ScaleBy(*obj, Vector3{2, 0.5f, 1}, kLinear);
  Seconds(1);
  EXPECT_EQ(obj->transform().localScale, (Vector3{4, 1, 2}));

  // A pressed button: squashed at once, then back to its size.
  Tween::ScaleFrom(*obj, Axes{.x = 0.8f, .y = 1.31f}, {.time = 0.5f, .easetype = EaseType::easeInOutBounce});
  // One step is half of this 0.5 second tween, and easeInOutBounce stands at 0.5 there, so x is
  // 0.8 + 3.2 * 0.5 = 2.4.
  w.Frames(1, kDt);
  EXPECT_NEAR(obj->transform().localScale.x, 0.8f + (4 - 0.8f) * 0.5f, 1e-4);
  Seconds(0.25);
  EXPECT_EQ(obj->transform().localScale, (Vector3{4, 1, 2}));
}

TEST_F(TweenWorld, RotateToTurnsTheShortWay) {
  struct Case {
    float from, to, half;
  };
  // The halves show the direction taken, and angles are not wrapped on the way. From 350 to 10 is
  // +20, so half way is 360; from 10 to 350 is -20, so it is 0. An exact half turn goes downwards,
  // 0 to -90. The target 630 has its extra turns removed: from 90 it is also a half turn down,
  // through 0.
  for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 180, -90}, Case{90, -90 + 720, 0}}) {
    obj->transform().SetRotation(c.from);
    Tween::RotateTo(*obj, c.to, kLinear);
    Seconds(0.5);
    EXPECT_NEAR(obj->transform().rotation(), c.half, 1e-3) << c.from << " to " << c.to;
    Seconds(0.5);
    // The end may differ from the target by whole turns, so only the remainder is checked. Adding
    // 720 keeps it from going negative: 10 to 350 ends at -10, and -10 - 350 + 720 = 360,
    // remainder 0.
    EXPECT_NEAR(std::fmod(obj->transform().rotation() - c.to + 720, 360), 0, 1e-3)
        << c.from << " to " << c.to;
  }
  obj->transform().SetRotation(0);
  Tween::RotateBy(*obj, 720, kLinear);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(obj->transform().rotation(), 360) << "RotateBy turns the whole amount";
}

TEST_F(TweenWorld, ColourAndAlphaReachEveryColouredPart) {
  auto* own = obj->AddComponent<Tinted>();
  GameObject* child = w->CreateGameObject("child", &obj->transform());
  auto* childTint = child->AddComponent<Tinted>();
  childTint->color = {1, 0, 0, 1};

  Tween::AlphaTo(*obj, 0, kLinear);
  Seconds(0.5);
  EXPECT_EQ(own->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(childTint->color, (Color{1, 0, 0, 0.5f})) << "alpha leaves the other channels";
  Seconds(0.5);

  TweenParams ownOnly = kLinear;
  // Without the children, the child keeps the red and the zero alpha that the first tween left it
  // with.
  ownOnly.includeChildren = false;
  Tween::ColorTo(*obj, Color{0, 0, 1, 1}, ownOnly);
  Seconds(1);
  EXPECT_EQ(own->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(childTint->color, (Color{1, 0, 0, 0}));

  // A coloured part that goes away mid-tween is simply skipped.
  Tween::ColorTo(*obj, Color{0, 1, 0, 1}, kLinear);
  Seconds(0.5);
  // Destroyed half way, after the tween has started with it; the parent's own colour must still
  // reach the end.
  w->Destroy(child);
  Seconds(1);
  EXPECT_EQ(own->color, (Color{0, 1, 0, 1}));
}

TEST_F(TweenWorld, TheGamesRenderersTakeColourTweens) {
  auto* sprite = obj->AddComponent<SpriteRenderer>();
  // The text sits on a child object, so this also covers a tween started on the parent reaching
  // it.
  auto* text = w->CreateGameObject("caption", &obj->transform())->AddComponent<TextMesh>();
  Tween::AlphaTo(*obj, 0.25f, kLinear);
  Seconds(1);
  EXPECT_EQ(sprite->color.a, 0.25f);
  EXPECT_EQ(text->color.a, 0.25f);
}

TEST_F(TweenWorld, ValueTweensHandOverEasedValues) {
  std::vector<float> values;
  Tween::ValueTo(*obj, 10, 20, {.time = 1, .delay = 0.5f, .easetype = EaseType::easeInQuad},
                 [&](float v) { values.push_back(v); });
  Seconds(2);
  // Nothing is handed over during the delay or after the end. The steps fall at 0, 0.25, 0.5, 0.75
  // and 1, whose squares scale the range of 10: at 0.25 that is 10 + 10 * 0.0625 = 10.625.
  EXPECT_EQ(values, (std::vector<float>{10, 10.625f, 12.5f, 15.625f, 20}));
}

TEST_F(TweenWorld, ShakesDieDownAndComeToRest) {
  obj->transform().SetPosition({3, 4, 0});
  Tween::ShakePosition(*obj, Vector3{0.5f, 0, 0}, {.time = 2});
  std::vector<float> offsets;
  for (int i = 0; i < 8; ++i) {
    w.Frames(1, kDt);
    offsets.push_back(std::abs(X() - 3));
    // The limit shrinks evenly with the time left. After step i, (i + 1) * kDt of the 2 seconds
    // have passed, so the last of the eight steps allows no offset beyond rounding.
    EXPECT_LE(offsets.back(), 0.5f * (1 - (i + 1) * kDt / 2) + 1e-5) << "step " << i;
    EXPECT_EQ(obj->transform().position().y, 4) << "an axis without an amount stays";
  }
  // The limits above would also hold for an object that never moved.
  EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 0.05f) << "it did shake";
  EXPECT_EQ(obj->transform().position(), (Vector3{3, 4, 0}));

  // The same seed shakes the same way.
  auto run = [&](uint64_t seed) {
    // Seeding and resetting the rotation give both runs the same start, so equal lists mean equal
    // random draws.
    Random::InitState(seed);
    obj->transform().SetRotation(0);
    Tween::ShakeRotation(*obj, 10, {.time = 1});
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
      w.Frames(1, kDt);
      seen.push_back(obj->transform().rotation());
    }
    // Lets the shake finish, so it does not run on into the next call and the object is back at
    // rest.
    Seconds(1);
    EXPECT_EQ(obj->transform().rotation(), 0);
    return seen;
  };
  EXPECT_EQ(run(7), run(7));
}

TEST_F(TweenWorld, PunchesSpringBackToRest) {
  obj->transform().localScale = {1, 1, 1};
  Tween::PunchScale(*obj, Vector3{0.5f, 0.5f, 0}, {.time = 1});
  float largest = 0;
  for (int i = 0; i < 32; ++i) {
    // Steps of 1/32 are exact in binary and add up to exactly 1, so the tween ends on the last
    // pass. They are also fine enough to catch the outward swing.
    w.Frames(1, 1.0f / 32);
    largest = std::max(largest, obj->transform().localScale.x - 1);
  }
  EXPECT_GT(largest, 0.25f);
  EXPECT_EQ(obj->transform().localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweenWorld, PathsRunAtConstantSpeedThroughEveryPoint) {
  // Unevenly spaced points on a line: half the time is half the length, not half the points.
  obj->transform().SetPosition({0, 0});
  // The path is 10 long, so half the time gives x = 5. Going by points instead would give the
  // middle point, x = 1.
  Tween::MoveAlongPath(*obj, {{0, 0}, {1, 0}, {10, 0}}, kLinear);
  Seconds(0.5);
  EXPECT_NEAR(X(), 5, 0.02);
  Seconds(0.5);
  EXPECT_EQ(obj->transform().position(), (Vector3{10, 0, 0}));

  // From where the object stands into a symmetric arch: the top is passed half way.
  obj->transform().SetPosition({-3, 0});
  // Only two points are given; the object's own position, (-3, 0), serves as the first one. The
  // arch is then symmetric about x = 0.
  Tween::MoveAlongPath(*obj, {{0, 4}, {3, 0}}, kLinear);
  Seconds(0.5);
  EXPECT_NEAR(X(), 0, 0.02);
  EXPECT_NEAR(obj->transform().position().y, 4, 0.02);
  Seconds(0.5);
  EXPECT_EQ(obj->transform().position(), (Vector3{3, 0, 0}));
}

TEST(TweenPathShape, EvenSpeedAlongACurve) {
  TweenPath path({{0, 0}, {2, 3}, {5, -1}, {9, 2}});
  ASSERT_GT(path.length(), 0);
  // Equal steps of fraction cover equal distances. Chords cut the bends a little; a curve
  // stepped by its parameter instead would be a quarter slow on the short first span.
  constexpr int kSteps = 50;
  float step = path.length() / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    float d = Vector3::Distance(path.At(static_cast<float>(i) / kSteps),
                                path.At(static_cast<float>(i + 1) / kSteps));
    EXPECT_NEAR(d, step, step * 0.04f) << "step " << i;
  }
  // It passes through every point.
  for (const Vector3& p : path.points()) {
    float best = 1e9f;
    // The samples lie about length / 2000 apart, less than the 0.01 allowed, so a point that is on
    // the curve has a sample close enough.
    for (int i = 0; i <= 2000; ++i) best = std::min(best, Vector3::Distance(path.At(i / 2000.0f), p));
    EXPECT_LT(best, 0.01f);
  }
  EXPECT_EQ(path.At(0), (Vector3{0, 0}));
  EXPECT_EQ(path.At(1), (Vector3{9, 2}));
  // Both points coincide, so the path has no length to divide by; it must still answer with that
  // point.
  TweenPath single({{4, 4}, {4, 4}});
  EXPECT_EQ(single.At(0.5f), (Vector3{4, 4}));
}

}  // namespace
}  // namespace halvion::testing
