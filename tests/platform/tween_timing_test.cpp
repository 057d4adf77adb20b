// When tweens run, loop, complete and end: delays, loop modes, time scale, callbacks,
// stopping, replacing and the end of the tweened object.
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/platform/tween_test_support.h"

namespace halvion::testing {
namespace {

// Each mode runs over a cycle of 4 frames and one of 800, so an error that grows with the number
// of steps would show in the long rows. At a whole cycle, loop already reads as the start value 0,
// while pingPong reads 10 at the turn and 0 only after the way back.
TEST_F(TweenWorld, LoopModesOverShortAndLongCycles) {
  struct Case {
    LoopType loop;
    float time;
    // x at 0.5, 1.0, 1.5 and 2.0 cycles (moving linearly from 0 to 10)
    float at[4];
    int completions;
  };
  const Case cases[] = {
      {LoopType::none, 1, {5, 10, 10, 10}, 1},   {LoopType::none, 200, {5, 10, 10, 10}, 1},
      {LoopType::loop, 1, {5, 0, 5, 0}, 0},      {LoopType::loop, 200, {5, 0, 5, 0}, 0},
      {LoopType::pingPong, 1, {5, 10, 5, 0}, 0}, {LoopType::pingPong, 200, {5, 10, 5, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Looping::Name(c.loop)) + " over " + std::to_string(c.time) + " s");
    // MoveTo starts from where the object is, and the case before may have left it at 10, so each
    // case needs its own reset.
    obj->transform().SetPosition({0, 0});
    int completions = 0, loops = 0;
    TweenId id = Tween::MoveTo(*obj, Vector3{10, 0, 0},
                               {.time = c.time,
                                .easetype = EaseType::linear,
                                .looptype = c.loop,
                                .onComplete = [&] { ++completions; },
                                .onLoop = [&] { ++loops; }});
    for (float expected : c.at) {
      // Samples lie half a cycle apart: 2 frames for a time of 1, 400 frames for a time of 200.
      Seconds(c.time / 2);
      EXPECT_NEAR(X(), expected, 1e-3);
    }
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(Tween::IsRunning(id), c.loop != LoopType::none);
    // Loop ends a cycle at 1 and 2; pingPong ends one run at 1 and another at 2.
    EXPECT_EQ(loops, c.loop == LoopType::none ? 0 : 2);
    // The looping modes would never end by themselves, and their callbacks hold references to this
    // pass's counters, so the tween has to be stopped before those go out of scope.
    Tween::Stop(*obj);
    Seconds(kDt);
  }
}

TEST_F(TweenWorld, CompletionRunsOnceAfterTheFinalValue) {
  std::vector<float> seenAtCompletion;
  // 0.6 s is no multiple of the frame: steps fall at 0.25, 0.5 and 0.75 s, so the last one passes
  // the end. The easeOutBack curve also runs beyond its target on the way, so an end value that
  // was merely computed from the last step could miss 4.
  Tween::MoveTo(*obj, Vector3{4, 2, 0}, {.time = 0.6f, .easetype = EaseType::easeOutBack, .onComplete = [&] {
                                           seenAtCompletion.push_back(X());
                                         }});
  // Runs far past the end, so a second completion would be caught as well.
  Seconds(5);
  // Asserted rather than expected, since the next check reads element 0.
  ASSERT_EQ(seenAtCompletion.size(), 1u);
  EXPECT_EQ(seenAtCompletion[0], 4) << "the end value is exact, not a step short or overshooting";
  EXPECT_EQ(obj->transform().position(), (Vector3{4, 2, 0}));
  EXPECT_EQ(tweens.size(), 0u);
}

// With a time of 0 there is no fraction of elapsed time to compute; one frame must both set the
// end value and complete.
TEST_F(TweenWorld, ZeroTimeAppliesTheEndAtTheFirstStep) {
  int completions = 0;
  Tween::ScaleTo(*obj, Vector3{3, 3, 3}, {.time = 0, .onComplete = [&] { ++completions; }});
  w.Frames(1, kDt);
  EXPECT_EQ(obj->transform().localScale, (Vector3{3, 3, 3}));
  EXPECT_EQ(completions, 1);
}

// The delay takes two frames. The tween reads its start value when the delay has passed, not when
// it is requested, so it runs from 2 to 10 and stands at 2 + 8 / 2 = 6 half a second later.
TEST_F(TweenWorld, DelayHoldsTheStartUntilItPasses) {
  int starts = 0;
  Tween::MoveTo(*obj, Vector3{10, 0, 0},
                {.time = 1, .delay = 0.5f, .easetype = EaseType::linear, .onStart = [&] { ++starts; }});
  Seconds(0.25);
  EXPECT_EQ(starts, 0);
  // Moved by someone else during the delay: the tween starts from here.
  obj->transform().SetPosition({2, 0});
  Seconds(0.25);
  EXPECT_EQ(starts, 1);
  // The step that ends the delay calls onStart but makes no progress yet.
  EXPECT_EQ(X(), 2);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 6);
  Seconds(0.5);
  EXPECT_EQ(X(), 10);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenWorld, ScaledTweensFollowTheTimeScaleUnlessTold) {
  GameObject* unscaled = w->CreateGameObject("unscaled");
  Tween::MoveTo(*obj, Vector3{10, 0, 0}, {.time = 1, .easetype = EaseType::linear});
  Tween::MoveTo(*unscaled, Vector3{10, 0, 0},
                {.time = 1, .easetype = EaseType::linear, .ignoreTimeScale = true});
  // At scale 0 only the tween that ignores the scale advances, by half its way. Afterwards 1 s at
  // scale 0.5 counts as 0.5 s for the other one, which gives 5.
  w->time().timeScale = 0;
  Seconds(0.5);
  EXPECT_EQ(X(), 0) << "paused";
  EXPECT_FLOAT_EQ(unscaled->transform().position().x, 5);
  w->time().timeScale = 0.5f;
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenWorld, InactiveObjectsWait) {
  Tween::MoveTo(*obj, Vector3{10, 0, 0}, {.time = 1, .easetype = EaseType::linear});
  Seconds(0.5);
  obj->SetActive(false);
  // Twelve frames pass while the object is off, three times the tween's whole length; had they
  // counted, x would be 10 at the next check.
  Seconds(3);
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(X(), 5);
  Seconds(0.5);
  EXPECT_EQ(X(), 10);
}

// The component asks from inside a frame. That frame's 0.25 s must not count for the new tween,
// otherwise x would be 2.5 after the first frame and 7.5 half a second later.
TEST_F(TweenWorld, MadeDuringAFrameCountsFromThatFrame) {
  struct Starter : Component {
    bool once = false;
    void Update() override {
      // Limits the component to one request, so the test measures a single tween rather than
      // repeated requests.
      if (once) return;
      once = true;
      Tween::MoveTo(gameObject(), Vector3{10, 0, 0}, {.time = 1, .easetype = EaseType::linear});
    }
  };
  obj->AddComponent<Starter>();
  w.Frames(1, kDt);
  EXPECT_EQ(X(), 0) << "no time has passed for it in the frame it was made";
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenWorld, CallbacksMayStartAndStopTweens) {
  // A chain: there and back again, the second tween made in the first one's completion.
  std::vector<std::string> events;
  Tween::MoveTo(*obj, Vector3{10, 0, 0}, {.time = 1, .easetype = EaseType::linear, .onComplete = [&] {
                                            events.push_back("there");
                                            // The way back is requested while the first tween is
                                            // still in its completion callback, so finishing the
                                            // first must not take the new one on the same object
                                            // with it.
                                            Tween::MoveTo(*obj, Vector3{0, 0, 0},
                                                          {.time = 1,
                                                           .easetype = EaseType::linear,
                                                           .onComplete = [&] { events.push_back("back"); }});
                                            // A tween made while the list is being stepped must not disturb
                                            // it.
                                            for (int i = 0; i < 50; ++i)
                                              Tween::ValueTo(*obj, 0, 1, {.time = 5}, nullptr);
                                          }});
  Seconds(1);
  EXPECT_EQ(events, (std::vector<std::string>{"there"}));
  // The chained tween makes no progress in the step that created it, so x is still the first one's
  // end value.
  EXPECT_EQ(X(), 10);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(X(), 5) << "the chained tween started with the next step";
  Seconds(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"there", "back"}));

  // Stopping itself from its own update: no completion follows.
  int completions = 0;
  // Declared ahead of the call because onUpdate captures it by reference. The id is assigned when
  // MoveTo returns, and the update first runs in the later frame, so Stop gets the real id and not
  // 0. With a time of 0, update and completion fall in the same step, so the stop has to take
  // effect between them.
  TweenId self = 0;
  self = Tween::MoveTo(
      *obj, Vector3{1, 0, 0},
      {.time = 0, .onUpdate = [&] { Tween::Stop(self); }, .onComplete = [&] { ++completions; }});
  w.Frames(1, kDt);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Tween::IsRunning(self));
}

// Destroying an object ends its tweens from the moment of the request, without completion or loop
// callbacks, both from outside and from within a tween's own update.
TEST_F(TweenWorld, ATweenEndsWithItsObject) {
  struct Case {
    const char* how;
    bool destroyInCallback;
  };
  for (Case c : {Case{"destroyed between frames", false}, Case{"destroyed by its own update", true}}) {
    SCOPED_TRACE(c.how);
    GameObject* doomed = w->CreateGameObject("doomed");
    int updates = 0, completions = 0, loops = 0;
    TweenParams p{.time = 0.5f, .looptype = LoopType::none};
    p.onUpdate = [&, doomed] {
      ++updates;
      if (c.destroyInCallback && updates == 2) w->Destroy(doomed);
    };
    p.onComplete = [&] { ++completions; };
    TweenId move = Tween::MoveTo(*doomed, Vector3{5, 0, 0}, p);
    TweenId loop = Tween::ScaleTo(*doomed, Vector3{2, 2, 2},
                                  {.time = 0.25f, .looptype = LoopType::loop, .onLoop = [&] { ++loops; }});
    // Two frames make 0.2 s, short of the move's 0.5 s and of the first loop end at 0.25 s. A
    // third step would count one more update and one loop, so either tween living on would show.
    w.Frames(2, 0.1f);
    if (!c.destroyInCallback) w->Destroy(doomed);
    int updatesAtDestroy = updates, loopsAtDestroy = loops;
    w.Frames(20, 0.1f);
    EXPECT_EQ(updates, updatesAtDestroy) << "no update after the object went";
    EXPECT_EQ(loops, loopsAtDestroy);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tween::IsRunning(move));
    EXPECT_FALSE(Tween::IsRunning(loop));
  }
  // Ended tweens are also removed from the system, not just left idle in it.
  EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenWorld, StopByNameLeavesTheOthersRunning) {
  int completions = 0;
  Tween::MoveTo(
      *obj, Vector3{10, 0, 0},
      {.time = 1, .easetype = EaseType::linear, .name = "slide", .onComplete = [&] { ++completions; }});
  Tween::ScaleTo(*obj, Vector3{2, 2, 2}, {.time = 1, .easetype = EaseType::linear, .name = "grow"});
  Seconds(0.5);
  // Takes effect at once: the count is 1 before another frame runs, and x stays at the 5 reached
  // after half a second while the scale goes on to 2.
  Tween::Stop(*obj, "slide");
  EXPECT_EQ(Tween::Count(*obj), 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(X(), 5) << "stopped where it was";
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(obj->transform().localScale, (Vector3{2, 2, 2}));

  Tween::MoveTo(*obj, Vector3{0, 0, 0}, {.time = 1});
  Tween::RotateBy(*obj, 90, {.time = 1});
  // Without a name, Stop ends the object's tweens of both kinds, move and rotate.
  Tween::Stop(*obj);
  EXPECT_EQ(Tween::Count(*obj), 0);
}

TEST_F(TweenWorld, TheSameRequestEveryFrameIsOneTween) {
  // As a banner that asks every frame to slide to x = 10 over 2 s.
  struct Banner : Component {
    void Update() override {
      // A request equal to the running tween leaves that one alone; restarting it each frame would
      // keep x near 0.
      Tween::MoveTo(gameObject(), Axes{.x = 10}, {.time = 2, .easetype = EaseType::linear});
    }
  };
  obj->AddComponent<Banner>();
  // The first request, made in frame 1, is the one that runs: 0.25 s of it per frame after that.
  for (int frame = 1; frame <= 9; ++frame) {
    w.Frames(1, kDt);
    // Frame 2 gives 10 * 1 * 0.25 / 2 = 1.25, and frame 9 gives 10 * 8 * 0.25 / 2 = 10, where the
    // tween ends and the count drops to 0.
    EXPECT_FLOAT_EQ(X(), 10 * (frame - 1) * kDt / 2) << "frame " << frame;
    EXPECT_EQ(Tween::Count(*obj), frame < 9 ? 1 : 0) << "frame " << frame;
  }
}

TEST_F(TweenWorld, ANewTargetReplacesTheRunningTween) {
  int firstCompletions = 0;
  TweenId first =
      Tween::MoveTo(*obj, Vector3{10, 0, 0},
                    {.time = 1, .easetype = EaseType::linear, .onComplete = [&] { ++firstCompletions; }});
  Seconds(0.5);
  // Same kind but another target, so this one takes over from x = 5, and the first ends without
  // completing. Half a second later it is half way from 5 to -5, at 0.
  TweenId second = Tween::MoveTo(*obj, Vector3{-5, 0, 0}, {.time = 1, .easetype = EaseType::linear});
  TweenId value = Tween::ValueTo(*obj, 0, 1, {.time = 1}, nullptr);
  TweenId otherValue = Tween::ValueTo(*obj, 0, 1, {.time = 1}, nullptr);
  Seconds(0.5);
  EXPECT_FALSE(Tween::IsRunning(first));
  EXPECT_TRUE(Tween::IsRunning(second));
  EXPECT_TRUE(Tween::IsRunning(value) && Tween::IsRunning(otherValue)) << "value tweens never replace";
  EXPECT_FLOAT_EQ(X(), 0) << "from 5 half way to -5";
  Seconds(1);
  EXPECT_EQ(X(), -5);
  EXPECT_EQ(firstCompletions, 0);
}

// Uses plain TEST, since the TweenWorld fixture would add the very system that has to be absent.
// The request returns id 0 and leaves the object where it is.
TEST(TweenWithoutSystem, IsSkippedWithALogLine) {
  TestWorld w;
  GameObject* o = w->CreateGameObject("alone");
  Log::Capture log;
  EXPECT_EQ(Tween::MoveTo(*o, Vector3{1, 1, 1}), 0u);
  EXPECT_TRUE(log.Contains("no Tweens system"));
  w.Frames(40);
  EXPECT_EQ(o->transform().position(), (Vector3{}));
}

}  // namespace
}  // namespace halvion::testing
