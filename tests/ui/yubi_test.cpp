// The finger guide through the frame loop: every animation's pose at a few times, the glide
// toward its target and the press it reports.
#include "ui/yubi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/easing.h"
#include "tests/ui/ui_frame.h"

namespace halvion::testing {
namespace {

// Several expected values in the table are this point or moves to and from it, such as pattern 2
// starting at x = -3.
constexpr Vector3 kRest{1, 1, 0};
constexpr int kFps = 30;

// Each test gets a fixture of its own, and so a fresh world, input feed and button state.
class YubiFrame : public ::testing::Test, public UiFrame {
 protected:
  // A guide of `pattern` at rest, started (its first frame run).
  yubi* Make(int pattern, Vector3 at = kRest) {
    GameObject* o = w->Instantiate("yubi", at, 0);
    yubi* y = o->GetComponent<yubi>();
    y->pattern = pattern;
    // The frame counts in the tests start after this one, so a row with 0 frames checks the pose
    // that the first frame leaves.
    Frames(1);
    return y;
  }
};

// Progress of a tween of `time` seconds after `frames` frames.
float P(int frames, float time) { return std::fmod(frames / float(kFps), time) / time; }
float Ease(EaseType e, float a, float b, float p) { return Easing::Ease(e, a, b, p); }

TEST_F(YubiFrame, EveryAnimationByNumber) {
  using E = EaseType;
  using F = std::optional<float>;
  // An empty optional leaves that value unchecked. A row with gone set checks only that the object
  // no longer exists.
  struct Case {
    int pattern, frames;
    F x, y, sx, sy, alpha;
    bool gone = false;
  };
  // At 30 frames a second, 10 frames are 0.333 s, or 0.476 of 0.7 s; 13 frames are 0.481 of 0.9 s,
  // and 25 frames 0.490 of 1.7 s.
  const float tap = P(10, 0.7f), nudge = P(13, 0.9f), pulse = P(25, 1.7f);
  // A loop of 0.7 s lasts 21 frames, so frame 31 of pattern 0 has the same progress as frame 10.
  // Patterns 15 and 16 are looked for at frame 53, 1.77 s in, just after their 1.7 s have run out.
  const Case cases[] = {
      {0, 0, 0.9f, 0.8f, 1, 1, 1},
      {0, 10, Ease(E::easeOutCubic, 0.9f, 1, tap), Ease(E::easeOutCubic, 0.8f, 1, tap), 1, 1,
       Ease(E::easeOutBounce, 1, 0.6f, tap)},
      {0, 31, Ease(E::easeOutCubic, 0.9f, 1, P(31, 0.7f)), F{}, F{}, F{}, F{}},  // the jump repeats
      {1, 0, F{}, F{}, 12, 29, F{}},
      {1, 22, F{}, F{}, 0, 29, F{}},
      {2, 0, -3, 1, F{}, F{}, F{}},
      {2, 52, 1.3f, 1, F{}, F{}, F{}},
      {3, 0, F{}, F{}, F{}, F{}, 0},
      {3, 31, F{}, F{}, F{}, F{}, 1},
      {4, 0, -3, 1, F{}, F{}, F{}},
      {4, 52, 1, 1, F{}, F{}, F{}},
      {5, 0, F{}, F{}, 2, 2, 1},
      {5, 25, F{}, F{}, Ease(E::easeInOutCirc, 2, 1, pulse), F{}, Ease(kDefaultEase, 1, 0.1f, pulse)},
      {6, 0, F{}, F{}, F{}, F{}, 0.1f},
      {6, 37, F{}, F{}, F{}, F{}, 1},
      {7, 51, F{}, F{}, 1.003f, 1.01f, F{}},
      {7, 102, F{}, F{}, 1, 1, F{}},  // and back
      {8, 51, F{}, F{}, 1.01f, 1.01f, F{}},
      {9, 0, 0.8f, 1, 1, 1, F{}},
      {9, 13, Ease(E::easeOutCubic, 0.8f, 1, nudge), 1, Ease(E::easeOutSine, 1, 1.1f, nudge), F{}, F{}},
      {10, 0, 1, 0.6f, F{}, F{}, F{}},
      {10, 13, 1, Ease(E::easeOutCubic, 0.6f, 1, nudge), F{}, F{}, F{}},
      {11, 0, 1.2f, 1, F{}, F{}, F{}},
      {12, 51, F{}, F{}, F{}, F{}, 0.1f},
      {12, 102, F{}, F{}, F{}, F{}, 1},
      {13, 40, 1, 1, 1, 1, 1},
      {14, 0, 5, 1, F{}, F{}, F{}},
      {14, 52, 1, 1, F{}, F{}, F{}},
      {15, 25, Ease(E::easeInCubic, 1, 9, pulse), 1, F{}, F{}, F{}},
      {15, 53, F{}, F{}, F{}, F{}, F{}, true},
      {16, 25, Ease(E::easeInCubic, 1, -7, pulse), 1, F{}, F{}, F{}},
      {16, 53, F{}, F{}, F{}, F{}, F{}, true},
      {17, 0, F{}, F{}, 5, 5, F{}},
      {17, 52, F{}, F{}, 2, 2, F{}},
      {18, 40, 1, 1, 1, 1, 1},  // past the last number: nothing
  };
  for (const Case& c : cases) {
    yubi* y = Make(c.pattern);
    // Taken before the frames run, because some patterns remove their own object; the reference
    // then reads as null, while y must not be used again.
    Ref<GameObject> o = &y->gameObject();
    Frames(c.frames);
    const std::string what =
        "pattern " + std::to_string(c.pattern) + " after " + std::to_string(c.frames) + " frames";
    if (c.gone) {
      EXPECT_EQ(o.get(), nullptr) << what;
      continue;
    }
    // An assertion rather than an expectation, since the lines below would dereference the null
    // object.
    ASSERT_NE(o.get(), nullptr) << what;
    const Transform& t = o->transform();
    constexpr float tol = 0.01f;
    if (c.x) EXPECT_NEAR(t.position().x, *c.x, tol) << what;
    if (c.y) EXPECT_NEAR(t.position().y, *c.y, tol) << what;
    if (c.sx) EXPECT_NEAR(t.localScale.x, *c.sx, tol) << what;
    if (c.sy) EXPECT_NEAR(t.localScale.y, *c.sy, tol) << what;
    if (c.alpha) EXPECT_NEAR(o->GetComponent<SpriteRenderer>()->color.a, *c.alpha, tol) << what;
    // The guide is removed and a frame run before the next row makes its own, so that the rows do
    // not overlap.
    w->Destroy(o.get());
    Frames(1);
  }
}

TEST_F(YubiFrame, PatternFourWaitsItsDelay) {
  // Built by hand because Make runs the first frame before a delay could be set.
  GameObject* o = w->Instantiate("yubi", kRest, 0);
  yubi* y = o->GetComponent<yubi>();
  y->pattern = 4;
  y->delay = 1;
  // One frame to start and 30 for the one-second delay, so the move from x = -3 is only about to
  // begin.
  Frames(1 + 30);
  EXPECT_NEAR(o->transform().position().x, -3, 0.01f) << "still waiting";
  Frames(52);
  EXPECT_NEAR(o->transform().position().x, 1, 0.01f);
}

TEST_F(YubiFrame, GlidesTowardItsTarget) {
  // Pattern 13 holds its pose, as the table checks, so any movement here comes from goPos.
  yubi* y = Make(13);
  y->goPos = {2, 1, 0};
  // The gap in x starts at 1, and (29/30)^30 leaves about 0.362 of it, so x ends near 1.638.
  Frames(30);
  // Each frame closes 1/30 of the gap.
  EXPECT_NEAR(y->transform().position().x, 2 - std::pow(29.0f / 30, 30.0f), 1e-3f);
  EXPECT_NEAR(y->transform().position().y, 1, 1e-5f);
}

TEST_F(YubiFrame, APressIsReportedOnceAndOnlyWhenItBeginsInside) {
  yubi* y = Make(13);
  // At 100 pixels per unit with the origin at pixel (480, 272), the point (1, 1) is pixel (580,
  // 172); this one lies 5 to the right and 28 below.
  const Vector2 inside{585, 200};  // top-left pixels of a point on the finger at (1, 1)
  const Vector2 outside{300, 300};
  int ones = 0;
  // OnePush is added up after every single frame, because looking only at the end of several
  // frames would miss a press reported in an earlier one.
  auto frame = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      ones += y->OnePush;
    }
  };
  MouseDown(inside);
  frame(5);
  EXPECT_TRUE(y->Push) << "held inside";
  EXPECT_EQ(ones, 1) << "once per press";
  MouseUp(inside);
  frame(1);
  EXPECT_FALSE(y->Push);
  MouseDown(inside);
  frame(1);
  EXPECT_EQ(ones, 2) << "a new press";
  MouseUp(inside);
  frame(1);
  // Landing outside and sliding on does nothing until the finger lifts.
  MouseDown(outside);
  frame(2);
  Feed({.type = InputEvent::Type::MouseMove, .position = inside});
  frame(3);
  EXPECT_FALSE(y->Push);
  // The lock stays set while the press that began outside is held, even with the pointer now
  // inside.
  EXPECT_TRUE(y->sridLock);
  MouseUp(inside);
  frame(1);
  EXPECT_FALSE(y->sridLock);
  EXPECT_EQ(ones, 2);
  // Without a renderer it never presses.
  y->sr = nullptr;
  MouseDown(inside);
  frame(2);
  EXPECT_EQ(ones, 2);
  EXPECT_FALSE(y->Push);
}

}  // namespace
}  // namespace halvion::testing
