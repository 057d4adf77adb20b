// Objects, handles, hooks and deferred destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/platform/probe.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Drives small worlds frame by frame and compares what their handles, lookups and hook calls
// report with what the object tree should give. In the fixture tests, probes write each hook call
// as "label.Hook" into one shared journal, so a test makes objects, acts, runs frames and reads
// the entries back. The order matters: creation and switching write entries at once, while
// deferred destroys, Start and the updates need a frame, so a test clears the journal just before
// the part it measures. Later tests use worlds of their own for systems and for teardown.
class WorldObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe();
    // The journal is reached through a free function and is not part of the fixture, so entries
    // left by an earlier test would break the exact comparisons below.
    Journal().clear();
  }
  TestWorld w;
  Probe* AddProbe(GameObject* o, const std::string& label) { return o->AddComponent<Probe>(label); }
};

TEST_F(WorldObjects, HandlesReadNullOnlyAfterTheFrameEnds) {
  GameObject* a = w->CreateGameObject("a");
  Probe* p = AddProbe(a, "a");
  Ref<GameObject> ref(a);
  Ref<Probe> probeRef(p);
  w->Destroy(a);
  EXPECT_TRUE(ref) << "destroy is deferred to the end of the frame";
  EXPECT_EQ(w->Find("a"), nullptr) << "an object on its way out is not found";
  w.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  // The freed slot is reused by the next object; the old handle must not see it.
  GameObject* b = w->CreateGameObject("b");
  // The same index shows that the slot really was reused. The old handle therefore has to be told
  // apart by something other than its index.
  EXPECT_EQ(b->handle().index, ref.handle().index);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

TEST_F(WorldObjects, HandlesOfAnotherWorldReadNull) {
  Ref<GameObject> ref(w->CreateGameObject("a"));
  {
    // A handle is resolved against the current world, so the same ref reads null here and becomes
    // valid again once its own world is current.
    World other;
    other.MakeCurrent();
    EXPECT_FALSE(ref);
  }
  // The other world was current when it was destroyed at the end of the block, so the fixture's
  // world must be made current again before the ref is read.
  w->MakeCurrent();
  EXPECT_TRUE(ref);
}

TEST_F(WorldObjects, DelayedDestroyWaitsScaledSeconds) {
  GameObject* a = w->CreateGameObject("a");
  Ref<GameObject> ref(a);
  w->Destroy(a, 1.0f);
  w.Frames(29);  // 29/30 s
  EXPECT_TRUE(ref);
  w->time().timeScale = 0;
  // Sixty frames are two seconds of unscaled time, well past the delay, so a countdown on real
  // time would fail here.
  w.Frames(60);
  EXPECT_TRUE(ref) << "a stopped clock holds the destroy";
  w->time().timeScale = 1;
  // The wait resumes from 29/30 s rather than starting over: one more frame lands on the
  // one-second limit, the second reaches 31/30 s and is clearly past it.
  w.Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(WorldObjects, DestroyTakesChildrenAndCallsOnDestroyOnce) {
  GameObject* parent = w->CreateGameObject("parent");
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  AddProbe(parent, "p");
  AddProbe(child, "c");
  Ref<GameObject> childRef(child);
  w->Destroy(parent);
  // A second request for the same object in the same frame must be harmless: each OnDestroy below
  // is counted exactly once.
  w->Destroy(parent);
  w.Frames(1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.OnDestroy"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c.OnDestroy"), 1);
  EXPECT_EQ(w->objectCount(), 0u);
}

TEST_F(WorldObjects, DestroyingAComponentLeavesItsObject) {
  GameObject* a = w->CreateGameObject("a");
  Probe* p = AddProbe(a, "a");
  Ref<Probe> ref(p);
  w->Destroy(p);
  w.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(w->Find("a"), a);
}

TEST_F(WorldObjects, HooksRunInFrameOrder) {
  w->time().fixedDeltaTime = 0.02f;
  AddProbe(w->CreateGameObject("a"), "a");
  // No frame has run yet: Awake and OnEnable are called while the component is being added.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Journal().clear();
  // A frame of 0.03 s holds one fixed step of 0.02 s and leaves 0.01 s over, hence exactly one
  // FixedUpdate, after Start and before Update.
  w.Frames(1, 0.03f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(WorldObjects, FixedStepsFollowScaledTime) {
  auto* p = AddProbe(w->CreateGameObject("a"), "a");
  w.Frames(30);  // one second at 1/30
  auto fixed = [] { return std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"); };
  // Fifty steps in one second correspond to a fixed step of 0.02 s.
  EXPECT_EQ(fixed(), 50);
  Journal().clear();
  w->time().timeScale = 0;
  w.Frames(30);
  EXPECT_EQ(fixed(), 0) << "no physics while paused";
  w->time().timeScale = 0.3f;
  w.Frames(30);
  // Thirty frames at scale 0.3 are 0.3 s of scaled time, and 0.3 / 0.02 gives 15 steps. The paused
  // second adds no backlog to catch up on.
  EXPECT_EQ(fixed(), 15);
  (void)p;
}

TEST_F(WorldObjects, InactiveObjectsWaitForAwakeAndSkipUpdates) {
  w->time().fixedDeltaTime = 1;  // no fixed steps in these frames
  GameObject* parent = w->CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  AddProbe(child, "c");
  w.Frames(2);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(w->Find("child"), nullptr);
  parent->SetActive(true);
  w.Frames(1);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
  Journal().clear();
  parent->SetActive(false);
  // OnDisable reaches the child's probe inside the parent's SetActive call, without waiting for a
  // frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable"}));
}

// Whether an object is active in the hierarchy follows its own flag and every parent's through
// switches and moves between parents, and the frame loop updates exactly the active ones.
TEST_F(WorldObjects, ActivityFollowsFlagsAndParentsThroughMoves) {
  w->time().fixedDeltaTime = 1;  // no fixed steps in these frames
  GameObject* a = w->CreateGameObject("a");
  GameObject* b = w->CreateGameObject("b", &a->transform());
  GameObject* c = w->CreateGameObject("c", &b->transform());
  GameObject* d = w->CreateGameObject("d");
  GameObject* all[] = {a, b, c, d};
  for (GameObject* o : all) AddProbe(o, o->name);
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* active;  // the objects active in the hierarchy after it, a to d
  };
  // The steps build on each other: each starts from the tree and flags the previous one left, so
  // reordering or removing one changes the expected letters of those after it.
  const Step steps[] = {
      {"all on", [] {}, "abcd"},
      {"the root off takes its tree", [&] { a->SetActive(false); }, "d"},
      {"a grandchild off under an inactive root", [&] { c->SetActive(false); }, "d"},
      {"the root on: the grandchild stays off by its own flag", [&] { a->SetActive(true); }, "abd"},
      {"the grandchild on", [&] { c->SetActive(true); }, "abcd"},
      {"a subtree moved under an inactive object",
       [&] {
         d->SetActive(false);
         b->transform().SetParent(&d->transform());
       },
       "a"},
      {"its new parent on", [&] { d->SetActive(true); }, "abcd"},
      {"a grandchild moved out from under a switched-off parent",
       [&] {
         b->SetActive(false);
         c->transform().SetParent(nullptr);
       },
       "acd"},
      {"moved back under it", [&] { c->transform().SetParent(&b->transform()); }, "ad"},
      {"the switched-off one moved to the top: its own flag still holds",
       [&] { b->transform().SetParent(nullptr); }, "ad"},
      {"and on", [&] { b->SetActive(true); }, "abcd"},
  };
  // Lets every probe start first. This frame and the eleven steps take 12/30 s, which stays below
  // the fixed step of 1 s.
  w.Frames(1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Journal().clear();
    w.Frames(1);
    std::string active, updated;
    for (GameObject* o : all) {
      if (o->activeInHierarchy()) active += o->name;
      // Whole entries are compared, so "a.LateUpdate" does not count as "a.Update".
      if (std::count(Journal().begin(), Journal().end(), o->name + ".Update")) updated += o->name;
    }
    EXPECT_EQ(active, step.active);
    EXPECT_EQ(updated, step.active) << "updated in the frame";
  }
}

TEST_F(WorldObjects, FindsByNamePathTagAndType) {
  GameObject* ship = w->CreateGameObject("Ship");
  ship->tag = "plBall";
  GameObject* gun = w->CreateGameObject("Gun", &ship->transform());
  AddProbe(gun, "gun");
  GameObject* enemy = w->CreateGameObject("Enemy");
  enemy->tag = "eneBall";
  GameObject* enemy2 = w->CreateGameObject("Enemy2");
  enemy2->tag = "eneBall";
  enemy2->SetActive(false);

  EXPECT_EQ(w->Find("Ship"), ship);
  EXPECT_EQ(w->Find("Ship/Gun"), gun);
  EXPECT_EQ(w->Find("Gun"), gun);
  EXPECT_EQ(w->Find("/Gun"), nullptr) << "a leading slash asks for a root object";
  EXPECT_EQ(w->FindWithTag("eneBall"), enemy);
  // Two objects carry the tag, but the switched-off one is left out.
  EXPECT_EQ(w->FindGameObjectsWithTag("eneBall").size(), 1u);
  EXPECT_EQ(w->FindObjectOfType<Probe>()->label, "gun");
  EXPECT_EQ(ship->GetComponentInChildren<Probe>()->label, "gun");
  // The search upwards begins with the object itself: the probe sits on the gun, not on its
  // parent.
  EXPECT_EQ(gun->GetComponentInParent<Probe>()->label, "gun");
}

TEST_F(WorldObjects, TransformComposesThroughParents) {
  GameObject* parent = w->CreateGameObject("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = 90;
  parent->transform().localScale = {2, 2, 1};
  GameObject* child = w->CreateGameObject("child", &parent->transform());
  child->transform().localPosition = {0, 1, 0};
  Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 8, 1e-5);  // (0, 2) turned a quarter to the left is (-2, 0)
  EXPECT_NEAR(p.y, 0, 1e-5);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);

  // Passing true keeps the place in the world: the local values are rewritten to x = 8 and scale
  // 2, where they were (0, 1) and 1 under the parent.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 8, 1e-5);
  EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);

  child->transform().SetRotation(-90);
  // Euler angles are reported without a negative sign: -90 + 360 = 270.
  EXPECT_NEAR(child->transform().eulerAngles().z, 270, 1e-4);
  Vector3 up = child->transform().up();
  EXPECT_NEAR(up.x, 1, 1e-5) << "heading -90 faces +x";
  EXPECT_NEAR(up.y, 0, 1e-5);
}

TEST_F(WorldObjects, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      if (done) return;
      // Without this flag each later Update would add another probe.
      done = true;
      gameObject().AddComponent<Probe>("late");
    }
  };
  w->CreateGameObject("a")->AddComponent<Spawner>();
  w.Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  Journal().clear();
  w.Frames(1);
  EXPECT_EQ(Journal().front(), "late.Start");
}

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

struct Counter : WorldSystem {
  int frames = 0;
  void BeginFrame(World&) override { ++frames; }
};
struct Spawning : WorldSystem {
  // Adds systems from inside its own hook, as lazily made systems do.
  void BeginFrame(World& w) override {
    // The list of systems grows while the frame is calling BeginFrame on it, so that walk must
    // survive additions.
    for (int i = 0; i < 8; ++i) w.AddSystem<Counter>();
  }
};

struct Other : WorldSystem {};

// Each type finds its own system; a type added again finds the latest; a type never added
// finds none.
TEST(WorldSystems, EachTypeFindsItsLatestSystem) {
  TestWorld w;
  EXPECT_EQ(w->GetSystem<Counter>(), nullptr);
  Counter& first = w->AddSystem<Counter>();
  Other& other = w->AddSystem<Other>();
  EXPECT_EQ(w->GetSystem<Counter>(), &first);
  EXPECT_EQ(w->GetSystem<Other>(), &other);
  EXPECT_EQ(w->GetSystem<Spawning>(), nullptr);
  Counter& second = w->AddSystem<Counter>();
  EXPECT_EQ(w->GetSystem<Counter>(), &second);
  EXPECT_EQ(w->GetSystem<Other>(), &other);
}

TEST(WorldSystems, AHookMayAddSystems) {
  TestWorld w;
  w->AddSystem<Spawning>();
  w.Frames(2);
  ASSERT_NE(w->GetSystem<Counter>(), nullptr);
  // Each frame adds eight counters and the lookup returns the latest, made during the second
  // frame. Its count can reach 1 only if systems added during BeginFrame still get their own call
  // in that frame.
  EXPECT_GE(w->GetSystem<Counter>()->frames, 1);
}

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

TEST(WorldTeardown, OnDestroyMayStillMakeObjects) {
  struct Leaver : Component {
    // Leaves wreckage behind, as a falling unit does; the wreckage would do the same.
    void OnDestroy() override {
      ++destroyed();
      // The world must still accept new objects and components while it is being destroyed. If the
      // wreck's OnDestroy ran too, it would leave another wreck, and so on without end.
      world().CreateGameObject("wreck")->AddComponent<Leaver>();
    }
    // A local class cannot have static data members, so the count lives in a function. It must
    // outlast the components, as it is read after their world is gone.
    static int& destroyed() {
      static int n = 0;
      return n;
    }
  };
  int made = 0;
  {
    // The inner block ends the world's life before the checks, so its destructor does the
    // destroying and no frame is run.
    World w;
    w.MakeCurrent();
    for (int i = 0; i < 64; ++i) w.CreateGameObject("unit")->AddComponent<Leaver>();
    made = static_cast<int>(w.objectCount());
  }
  EXPECT_EQ(made, 64);
  EXPECT_EQ(Leaver::destroyed(), 64) << "wreckage made while the world goes is not woken";
}

}  // namespace
}  // namespace halvion::testing
