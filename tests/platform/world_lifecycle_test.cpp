// The order and count of component hooks through real frames, for every way an object comes
// and goes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/probe.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

using Hooks = std::vector<std::string>;

// Destroys its own object from inside the named hook.
class Quitter : public Probe {
 public:
  // The hook name in when has an effect only for "Start" and "Update", the two overrides that call
  // QuitIf.
  Quitter(std::string label, std::string when) : Probe(std::move(label)), when_(std::move(when)) {}
  void Start() override {
    // The base goes first so that the hook is in the journal before the object asks for its own
    // end.
    Probe::Start();
    QuitIf("Start");
  }
  void Update() override {
    Probe::Update();
    QuitIf("Update");
  }

 private:
  void QuitIf(const char* hook) {
    // Destroy waits for the end of the frame, which is why the quitting cases still expect the
    // hooks that follow, such as q.LateUpdate, before q.OnDisable.
    if (when_ == hook) world().Destroy(&gameObject());
  }
  std::string when_;
};

// What a case's build and its steps share. A build sets only the pointers its steps use and the
// others stay null; a pointer is stale once its object has been destroyed.
struct Stage {
  World& w;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  Probe* p = nullptr;
};

// One act, then some frames, then a comparison with the journal since the step before. The first
// step also covers the hooks called by the build. With 0 frames it shows what happens inside the
// act itself, such as Awake and OnEnable within SetActive(true).
struct Step {
  std::function<void(Stage&)> act;  // may be empty
  int frames = 0;
  Hooks expect;  // the hooks called by the act and the frames
  float dt = 1.0f / 30.0f;
};

// The steps run in order on one world, so each one builds on the state the last one left.
struct Case {
  const char* name;
  std::function<void(Stage&)> build;
  std::vector<Step> steps;
};

// The journal without the scene's own probes: only p (parent), c (child), x and q.
Hooks Ours() {
  Hooks out;
  for (const auto& line : Journal()) {
    // The label is the part before the first dot, so "p.Awake" gives "p". A case that uses a new
    // label must add it to the test below, otherwise its hooks are dropped from the result without
    // notice.
    std::string label = line.substr(0, line.find('.'));
    if (label == "p" || label == "c" || label == "x" || label == "q") out.push_back(line);
  }
  return out;
}

void ParentWithProbe(Stage& s) {
  s.parent = s.w.CreateGameObject("parent");
  s.p = s.parent->AddComponent<Probe>("p");
}
// The parent and its probe come first, and the expected lists depend on it: p's hooks stand before
// c's in each phase.
void ParentAndChild(Stage& s) {
  ParentWithProbe(s);
  s.child = s.w.CreateGameObject("child", &s.parent->transform());
  s.child->AddComponent<Probe>("c");
}
// A component's first frame, with Start right before the first Update. FixedUpdate is missing
// because the test sets a fixed step of 1000 s.
const Hooks kFrame = {"p.Start", "p.Update", "p.LateUpdate"};
const Hooks kAgain = {"p.Update", "p.LateUpdate"};

TEST(WorldLifecycle, HooksComeInOrderAndOnce) {
  RegisterProbe();
  // Destroy lets the frame finish: a live component still gets Update and LateUpdate, then
  // OnDisable and OnDestroy. One that is already off gets OnDestroy alone, since its OnDisable
  // came when it was switched off.
  const Case cases[] = {
      {"created active",
       ParentWithProbe,
       {{{}, 0, {"p.Awake", "p.OnEnable"}},
        {{}, 1, kFrame},
        {[](Stage& s) { s.w.Destroy(s.parent); },
         1,
         {"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}},
        {{}, 2, {}}}},
      {"created inactive, switched on later",
       [](Stage& s) {
         s.parent = s.w.CreateGameObject("parent");
         // Switched off before the component is added, because adding one to an active object
         // calls Awake and OnEnable at once.
         s.parent->SetActive(false);
         s.p = s.parent->AddComponent<Probe>("p");
       },
       {{{}, 2, {}},
        {[](Stage& s) { s.parent->SetActive(true); }, 0, {"p.Awake", "p.OnEnable"}},
        {{}, 1, kFrame}}},
      {"added under a switched-off parent",
       [](Stage& s) {
         s.parent = s.w.CreateGameObject("parent");
         s.parent->SetActive(false);
         // The child itself is never switched off; its parent's state alone holds back its Awake.
         s.child = s.w.CreateGameObject("child", &s.parent->transform());
         s.child->AddComponent<Probe>("c");
       },
       {{{}, 2, {}},
        {[](Stage& s) { s.parent->SetActive(true); },
         1,
         {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}}}},
      {"disabled before its first frame, enabled later",
       ParentWithProbe,
       {{[](Stage& s) { s.p->SetEnabled(false); }, 0, {"p.Awake", "p.OnEnable", "p.OnDisable"}},
        {{}, 3, {}},
        {[](Stage& s) { s.p->SetEnabled(true); }, 0, {"p.OnEnable"}},
        {{}, 1, kFrame},
        {[](Stage& s) { s.p->SetEnabled(false); }, 2, {"p.OnDisable"}},
        {[](Stage& s) { s.p->SetEnabled(true); }, 1, {"p.OnEnable", "p.Update", "p.LateUpdate"}}}},
      {"destroyed while switched off",
       ParentWithProbe,
       {{{}, 1, {"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}},
        {[](Stage& s) { s.parent->SetActive(false); }, 1, {"p.OnDisable"}},
        {[](Stage& s) { s.w.Destroy(s.parent); }, 1, {"p.OnDestroy"}}}},
      {"destroyed while its parent is switched off",
       ParentAndChild,
       {{{}, 0, {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        {[](Stage& s) { s.parent->SetActive(false); }, 0, {"p.OnDisable", "c.OnDisable"}},
        {[](Stage& s) { s.w.Destroy(s.child); }, 1, {"c.OnDestroy"}},
        {[](Stage& s) { s.w.Destroy(s.parent); }, 1, {"p.OnDestroy"}}}},
      {"never woken, then destroyed",
       [](Stage& s) {
         s.parent = s.w.CreateGameObject("parent");
         s.parent->SetActive(false);
         // Awake never runs here, so no OnDestroy is due either and the expected list is empty.
         s.p = s.parent->AddComponent<Probe>("p");
       },
       {{[](Stage& s) { s.w.Destroy(s.parent); }, 1, {}}}},
      {"destroyed by its parent",
       ParentAndChild,
       {{{},
         1,
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
          "p.LateUpdate", "c.LateUpdate"}},
        {[](Stage& s) { s.w.Destroy(s.parent); },
         1,
         {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "p.OnDestroy", "c.OnDisable",
          "c.OnDestroy"}},
        {{}, 1, {}}}},
      {"destroys itself in Start",
       [](Stage& s) { s.w.CreateGameObject("q")->AddComponent<Quitter>("q", "Start"); },
       {{{},
         1,
         {"q.Awake", "q.OnEnable", "q.Start", "q.Update", "q.LateUpdate", "q.OnDisable", "q.OnDestroy"}},
        {{}, 2, {}}}},
      {"destroys itself in Update",
       [](Stage& s) { s.w.CreateGameObject("q")->AddComponent<Quitter>("q", "Update"); },
       {{{},
         2,
         {"q.Awake", "q.OnEnable", "q.Start", "q.Update", "q.LateUpdate", "q.OnDisable", "q.OnDestroy"}}}},
      {"a long frame is cut to the longest allowed",
       [](Stage& s) {
         // The build runs after the loop below has set 1000, so this value holds for the case. A
         // third of a second holds three steps of 0.1 s, with a remainder too short for a fourth.
         s.w.time().fixedDeltaTime = 0.1f;
         ParentWithProbe(s);
       },
       // Two seconds pass, but the frame counts as a third of one: three steps, not twenty.
       {{{},
         1,
         {"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.FixedUpdate", "p.FixedUpdate", "p.Update",
          "p.LateUpdate"},
         2.0f}}},
      {"kept across scene loads through a child",
       [](Stage& s) {
         ParentAndChild(s);
         // Only the child is marked, yet the parent has to stay with it, as both go on getting
         // their hooks after each load. The unmarked x goes with the first load, before it has
         // ever had its Start.
         s.w.DontDestroyOnLoad(s.child);
         s.w.CreateGameObject("x")->AddComponent<Probe>("x");
       },
       {{{}, 0, {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "x.Awake", "x.OnEnable"}},
        {[](Stage& s) { s.w.LoadSceneNow("Arena"); },
         1,
         {"x.OnDisable", "x.OnDestroy", "p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate",
          "c.LateUpdate"}},
        {[](Stage& s) { s.w.LoadScene("Harbour"); },
         1,
         {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
        {{}, 1, {"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no object or time setting carries over. The content fixture is
    // there for the scenes that the last case loads.
    TestWorld w(Fixture("content"));
    w->time().fixedDeltaTime = 1000;  // no fixed steps unless a case asks for them
    // Cleared before the build and not after it, so that the hooks of the build count towards the
    // first step.
    Journal().clear();
    Stage stage{*w};
    c.build(stage);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // Calling an empty std::function throws, so steps that only let frames pass need this check.
      if (step.act) step.act(stage);
      w.Frames(step.frames, step.dt);
      EXPECT_EQ(Ours(), step.expect) << "step " << i;
      // Leaves the next step with its own hooks only; a mismatch in one step does not spill over
      // into the ones after it.
      Journal().clear();
    }
  }
}

// Each frame hook reaches every component whose class has it, however the class came by it
// (its own, hidden as private, from a base between it and Component), in creation order,
// also after components between them went; a class without it is never asked.
class OnlyLate : public Component {
 public:
  // Has to be set before the next frame, as the hook writes through it without a check.
  std::vector<std::string>* log = nullptr;
  std::string label;
  void LateUpdate() override { log->push_back(label + ".LateUpdate"); }
};
class HiddenUpdate : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string label;

 private:
  // Private here, but virtual calls through Component still reach it, since access is checked
  // against the type used in the call. Code that looks for the hook by naming it on this class
  // from outside would not get at it.
  void Update() override { log->push_back(label + ".Update"); }
  void FixedUpdate() override { log->push_back(label + ".FixedUpdate"); }
};
// Declares no hook itself, so LateUpdate has to be found in the base between it and Component.
class FromBase : public OnlyLate {};
class NoHooks : public Component {};

TEST(WorldLifecycle, FrameHooksReachEveryClassThatHasThem) {
  TestWorld w;
  std::vector<std::string> log;
  GameObject* o = w->CreateGameObject("o");
  // Sets log and label right after adding the component, before a frame can call its hook.
  auto late = [&](const char* label) {
    auto* c = o->AddComponent<OnlyLate>();
    c->log = &log, c->label = label;
    return c;
  };
  auto hidden = [&](const char* label) {
    auto* c = o->AddComponent<HiddenUpdate>();
    c->log = &log, c->label = label;
    return c;
  };
  late("a");
  // Sits between components with hooks, so the frame loops have to pass over it without upsetting
  // the order.
  o->AddComponent<NoHooks>();
  auto* gone = hidden("gone");
  auto* b = hidden("b");
  auto* base = o->AddComponent<FromBase>();
  base->log = &log, base->label = "c";
  late("d");
  w->time().fixedDeltaTime = 1.0f / 30;
  w.Frames(1);
  log.clear();
  // Destroys one component and leaves its object alive. It goes in the frame that follows, and
  // that frame's entries are thrown away so the later check sees only the settled state.
  w->Destroy(gone);
  w.Frames(1);
  log.clear();
  hidden("e");  // after the gap closed
  w.Frames(1);  // its Start
  log.clear();
  w.Frames(1);
  // Each hook runs for all components before the next hook begins, and in creation order within
  // it: e, added last, follows b although a place had become free in between.
  EXPECT_EQ(log, (std::vector<std::string>{"b.FixedUpdate", "e.FixedUpdate", "b.Update", "e.Update",
                                           "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
  // Components that moved up when the gap closed go as themselves.
  w->Destroy(b);
  // Takes away c from between a and d, and b from before e, so the remaining ones must keep both
  // their order and their own hooks.
  w->Destroy(base);
  w.Frames(1);
  log.clear();
  w.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"e.FixedUpdate", "e.Update", "a.LateUpdate", "d.LateUpdate"}));
}

}  // namespace
}  // namespace halvion::testing
