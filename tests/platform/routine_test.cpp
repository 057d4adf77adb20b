// Routines on the world's clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Owns the routines under test and keeps the list they write to, so a check can read both what ran
// and in which order.
struct Runner : Component {
  std::vector<std::string> steps;
};

// The text is taken by value because a coroutine keeps its parameters in its own frame: a
// reference to the caller's temporary would dangle once the wait suspends. The Runner is a
// reference, so it must still exist whenever the routine resumes.
Routine WaitThenNote(Runner& r, float seconds, std::string what) {
  co_await Wait{seconds};
  r.steps.push_back(what);
}

class Routines : public ::testing::Test {
 protected:
  TestWorld w;
  // Declared after the world because its initialiser uses it, and members are initialised in order
  // of declaration.
  Runner* runner = w->CreateGameObject("runner")->AddComponent<Runner>();
};

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  // The lambda captures nothing and gets the Runner as a parameter. Captures would stay in the
  // lambda object, not in the coroutine's frame.
  auto body = [](Runner& r) -> Routine {
    r.steps.push_back("started");
    co_await NextFrame{};
    r.steps.push_back("next frame");
  };
  runner->StartCoroutine(body(*runner));
  // No frame has run yet, so this step can only come from inside StartCoroutine.
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"started"}));
  w.Frames(1);
  EXPECT_EQ(runner->steps.size(), 2u);
  EXPECT_EQ(w->runningRoutines(), 0u);
}

TEST_F(Routines, WaitFollowsScaledTime) {
  struct Case {
    float timeScale;
    int framesBefore;  // frames that must pass without waking
  };
  // At scale 1 the one-second wait must still hold after 29 frames and be over after 31. At 0.5 it
  // lasts twice as long, so the limits are 59 and 61.
  for (Case c : {Case{1, 29}, Case{0.5f, 59}}) {
    runner->steps.clear();
    w->time().timeScale = c.timeScale;
    runner->StartCoroutine(WaitThenNote(*runner, 1.0f, "woke"));
    w.Frames(c.framesBefore);
    EXPECT_TRUE(runner->steps.empty()) << "time scale " << c.timeScale;
    w.Frames(2);
    EXPECT_EQ(runner->steps.size(), 1u) << "time scale " << c.timeScale;
  }
  runner->steps.clear();
  w->time().timeScale = 0;
  runner->StartCoroutine(WaitThenNote(*runner, 0.1f, "woke"));
  w.Frames(100);
  EXPECT_TRUE(runner->steps.empty()) << "a stopped clock never wakes a scaled wait";
}

TEST_F(Routines, RealtimeWaitIgnoresTheTimeScale) {
  auto body = [](Runner& r) -> Routine {
    co_await WaitRealtime{0.5f};
    r.steps.push_back("woke");
  };
  w->time().timeScale = 0;
  runner->StartCoroutine(body(*runner));
  // The clock scale is 0 throughout, so only unscaled time can end this half-second wait within 16
  // frames.
  w.Frames(16);
  EXPECT_EQ(runner->steps.size(), 1u);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdate) {
  struct Late : Component {
    std::vector<std::string>* steps;
    void LateUpdate() override { steps->push_back("late update"); }
  };
  // Late writes into the runner's own list, which puts both events in one sequence that can be
  // compared.
  w->CreateGameObject("late")->AddComponent<Late>()->steps = &runner->steps;
  auto body = [](Runner& r) -> Routine {
    co_await EndOfFrame{};
    r.steps.push_back("end of frame");
  };
  runner->StartCoroutine(body(*runner));
  w.Frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"late update", "end of frame"}));
}

TEST_F(Routines, NestedRoutinesRunToTheirEnd) {
  auto inner = [](Runner& r) -> Routine {
    r.steps.push_back("inner start");
    co_await Wait{0.1f};
    r.steps.push_back("inner end");
  };
  auto outer = [inner](Runner& r) -> Routine {
    // The wait inside the inner routine holds the outer one here too, so "outer end" cannot be
    // noted before "inner end".
    co_await inner(r);
    r.steps.push_back("outer end");
  };
  runner->StartCoroutine(outer(*runner));
  w.Frames(5);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST_F(Routines, EndWithTheirComponentOrObject) {
  struct Case {
    const char* how;
    void (*end)(World&, Runner*);
  };
  // Each entry ends the owner or its routines in a different way, after the routine has started
  // waiting. The result must be the same for all four: the flag stays false and no routine is
  // left.
  const Case cases[] = {
      {"component destroyed", [](World& w, Runner* r) { w.Destroy(r); }},
      {"object destroyed", [](World& w, Runner* r) { w.Destroy(&r->gameObject()); }},
      {"object switched off", [](World&, Runner* r) { r->gameObject().SetActive(false); }},
      {"stopped", [](World&, Runner* r) { r->StopAllCoroutines(); }},
  };
  for (const Case& c : cases) {
    auto* r = w->CreateGameObject("r")->AddComponent<Runner>();
    bool woke = false;
    auto body = [](bool& flag) -> Routine {
      co_await Wait{0.2f};
      flag = true;
    };
    r->StartCoroutine(body(woke));
    c.end(*w, r);
    // Far more frames than the 0.2 second wait needs, so a routine that survived would have set
    // the flag by now.
    w.Frames(20);
    EXPECT_FALSE(woke) << c.how;
    EXPECT_EQ(w->runningRoutines(), 0u) << c.how;
  }
}

// A routine started while its owner is being destroyed outlives the owner's own stop; when
// its wait is over it must end without running, whether its owner's slot is free or reused.
struct LastWords : Component {
  bool* woke = nullptr;
  void OnDestroy() override {
    auto body = [](bool& flag) -> Routine {
      co_await Wait{0.2f};
      flag = true;
    };
    // The routine refers to the test's flag, not to this component, so nothing in its body depends
    // on the component that is going away. The pointer must be set before the object is destroyed.
    StartCoroutine(body(*woke));
  }
};

TEST_F(Routines, OneStartedAsItsOwnerGoesNeverRuns) {
  for (bool reuse : {false, true}) {
    bool woke = false;
    auto* l = w->CreateGameObject("l")->AddComponent<LastWords>();
    l->woke = &woke;
    w->Destroy(&l->gameObject());
    // This frame passes before the new Runner is created, so that the old slot can be free for it.
    w.Frames(1);
    if (reuse) w->CreateGameObject("next")->AddComponent<Runner>();  // may take the freed slot
    w.Frames(20);
    EXPECT_FALSE(woke) << (reuse ? "slot reused" : "slot free");
    EXPECT_EQ(w->runningRoutines(), 0u) << (reuse ? "slot reused" : "slot free");
  }
}

TEST_F(Routines, ARoutineMayDestroyItsOwnComponent) {
  auto body = [](Runner& r) -> Routine {
    // Waiting first means the rest runs from the world's frame, not from inside the StartCoroutine
    // call.
    co_await NextFrame{};
    r.world().Destroy(&r.gameObject());
    r.StopAllCoroutines();  // stopping itself while running must be safe
    // The routine suspends here after being stopped. Three frames are much less than this
    // one-second wait, so the count of 0 shows it was dropped, not that it finished.
    co_await Wait{1};
  };
  runner->StartCoroutine(body(*runner));
  w.Frames(3);
  EXPECT_EQ(w->runningRoutines(), 0u);
  EXPECT_EQ(w->Find("runner"), nullptr);
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
  Log::Capture log;
  auto body = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  // The body takes no Runner, so the owner named in the log can only come from the component it
  // was started on.
  runner->StartCoroutine(body());
  w.Frames(2);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_TRUE(log.Contains("object \"runner\", component Runner")) << "names its owner";
  EXPECT_EQ(w->runningRoutines(), 0u);
}

// Stopping one component's routines leaves every other's running, however many each has and
// whichever ended before.
TEST_F(Routines, StoppingEndsOnlyTheOwnersRoutines) {
  auto* other = w->CreateGameObject("other")->AddComponent<Runner>();
  runner->StartCoroutine(WaitThenNote(*runner, 0.05f, "mine, early"));
  runner->StartCoroutine(WaitThenNote(*runner, 0.5f, "mine"));
  // Started between two of the runner's routines, so stopping has to pick the runner's out from
  // both sides of it.
  other->StartCoroutine(WaitThenNote(*other, 0.5f, "other's"));
  runner->StartCoroutine(WaitThenNote(*runner, 0.5f, "mine too"));
  w.Frames(3);  // the early one is over and dropped
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"mine, early"}));
  runner->StopAllCoroutines();
  // Four were started, one has ended and two were just stopped, which leaves the other
  // component's.
  EXPECT_EQ(w->runningRoutines(), 1u);
  // A component that takes over the destroyed one's place starts clean.
  w->Destroy(runner);
  w.Frames(1);
  auto* next = w->CreateGameObject("next")->AddComponent<Runner>();
  next->StartCoroutine(WaitThenNote(*next, 0.5f, "next's"));
  next->StopAllCoroutines();
  w.Frames(30);
  EXPECT_EQ(other->steps, (std::vector<std::string>{"other's"}));
  EXPECT_TRUE(next->steps.empty());
  EXPECT_EQ(w->runningRoutines(), 0u);
}

// The end of a frame reaches every routine waiting for it: one that waited there from the
// start, one that came to wait there during the frame, one started in LateUpdate and one
// started by another at the end of the frame.
TEST_F(Routines, EndOfFrameReachesRoutinesFromAnyPartOfTheFrame) {
  struct Late : Component {
    Runner* r = nullptr;
    bool start = false;
    void LateUpdate() override {
      if (!start) return;
      // Cleared before starting, so later frames do not start another routine.
      start = false;
      r->StartCoroutine([](Runner& r) -> Routine {
        co_await EndOfFrame{};
        r.steps.push_back("from late update");
      }(*r));
    }
  };
  auto* late = w->CreateGameObject("late")->AddComponent<Late>();
  late->r = runner;
  w.Frames(1);
  runner->StartCoroutine([](Runner& r) -> Routine {
    co_await EndOfFrame{};
    r.steps.push_back("waited from the start");
    // Started while the end of the frame is already being handled, yet it must still be reached in
    // that same frame, since only one more frame is run.
    r.StartCoroutine([](Runner& r) -> Routine {
      co_await EndOfFrame{};
      r.steps.push_back("started at the end");
    }(r));
  }(*runner));
  runner->StartCoroutine([](Runner& r) -> Routine {
    co_await NextFrame{};
    co_await EndOfFrame{};
    r.steps.push_back("came during the frame");
  }(*runner));
  late->start = true;
  w.Frames(1);
  std::vector<std::string> all = runner->steps;
  // Sorted because the test requires that all four ran, not the order they ran in.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"came during the frame", "from late update", "started at the end",
                                           "waited from the start"}));
  EXPECT_EQ(w->runningRoutines(), 0u);
}

}  // namespace
}  // namespace halvion::testing
