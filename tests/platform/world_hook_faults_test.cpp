// A hook that throws costs its own component only: one log line, the component switched off,
// every other component carries on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/scene/hook_guard.h"
#include "platform/tween/tween.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/platform/probe.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Throws from the named hook every time it is called there.
class Faulty : public Component {
 public:
  explicit Faulty(std::string where) : where_(std::move(where)) {}
  int calls = 0;  // calls of the failing hook
  int updates = 0;
  int* failures = nullptr;  // counts failures past the component's end

  // "tween": a tween made in Start fails in its callback; "tween made in Update" likewise.
  void Start() override {
    if (where_ == "tween") MakeTween();
  }
  void Awake() override { Fail("Awake"); }
  void OnEnable() override { Fail("OnEnable"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void Update() override {
    if (where_ == "tween made in Update" && updates == 0) MakeTween();
    ++updates;
    Fail("Update");
  }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnCollisionEnter2D(const Collision2D&) override { Fail("contact"); }

 private:
  void MakeTween() {
    Tween::MoveBy(gameObject(), Vector3{1, 0, 0},
                  {.time = 0.1f, .onComplete = [this] { Fail(where_.c_str()); }});
  }
  void Fail(const char* hook) {
    if (where_ != hook) return;
    ++calls;
    if (failures) ++*failures;
    throw std::runtime_error("the " + where_ + " hook broke");
  }
  std::string where_;
};

struct Ticker : Component {
  int updates = 0;
  int* failures = nullptr;  // counts failures past the component's end
  void Update() override { ++updates; }
};

TEST(WorldHookFaults, AThrowingHookSwitchesOffItsComponentOnly) {
  for (const char* where :
       {"Update", "FixedUpdate", "LateUpdate", "contact", "tween", "tween made in Update"}) {
    SCOPED_TRACE(where);
    TestWorld w;
    w->AddSystem<Tweens>();
    // Two balls that meet within a few steps; the faulty one is "left".
    Ball left = MakeBall(*w, "left", {-0.6f, 0}, 0.25f);
    Ball right = MakeBall(*w, "right", {0.6f, 0}, 0.25f);
    left.body->SetVelocity({3, 0});
    right.body->SetVelocity({-3, 0});
    auto* faulty = left.object->AddComponent<Faulty>(where);
    auto* sameObject = left.object->AddComponent<Ticker>();
    auto* elsewhere = right.object->AddComponent<Ticker>();

    Log::Capture log;
    Log::SetEcho(false);
    w.Frames(30, 0.02f);
    Log::SetEcho(true);

    EXPECT_EQ(faulty->calls, 1) << "the failing hook is not called again";
    EXPECT_FALSE(faulty->enabled());
    EXPECT_TRUE(sameObject->enabled());
    EXPECT_EQ(sameObject->updates, 30) << "the object's other components go on";
    EXPECT_EQ(elsewhere->updates, 30);
    int lines = 0;
    for (const auto& line : log.lines())
      if (line.find("broke") != std::string::npos) {
        ++lines;
        EXPECT_NE(line.find("\"left\""), std::string::npos) << line;
        EXPECT_NE(line.find("Faulty"), std::string::npos) << line;
      }
    EXPECT_EQ(lines, 1);
  }
}

int LinesWith(const Log::Capture& log, const std::string& text) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find(text) != std::string::npos;
  return n;
}

// Coming and going: a failing Awake or OnEnable leaves the component off; a failing OnDisable
// or OnDestroy does not stop the rest of the switch-off or the destroy.
TEST(WorldHookFaults, ALifecycleHookThatThrowsCostsNothingMore) {
  struct Case {
    const char* where;
    bool enabledAfter;
    int updates;
  };
  const Case cases[] = {
      {"Awake", false, 0}, {"OnEnable", false, 0}, {"OnDisable", true, 2}, {"OnDestroy", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TestWorld w;
    w->time().fixedDeltaTime = 1000;  // no fixed steps
    Journal().clear();
    Log::Capture log;
    Log::SetEcho(false);
    GameObject* unit = w->CreateGameObject("unit");
    auto* faulty = unit->AddComponent<Faulty>(c.where);
    int failures = faulty->calls;  // Awake and OnEnable have run already
    faulty->failures = &failures;
    unit->AddComponent<Probe>("p");
    w.Frames(2);
    EXPECT_EQ(faulty->enabled(), c.enabledAfter);
    EXPECT_EQ(faulty->updates, c.updates);
    unit->SetActive(false);
    w->Destroy(unit);
    w.Frames(1);
    Log::SetEcho(true);
    EXPECT_EQ(w->objectCount(), 0u);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(LinesWith(log, "broke"), 1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                                        "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}))
        << "the other component comes and goes as ever";
  }
}

TEST(WorldHookFaults, TheTypeNameDropsNamespaces) {
  TestWorld w;
  auto* t = w->CreateGameObject("o")->AddComponent<Ticker>();
  EXPECT_EQ(ComponentTypeName(*t), "Ticker");
  EXPECT_EQ(ComponentTypeName(*w->CreateGameObject("b")->AddComponent<Rigidbody2D>()), "Rigidbody2D");
}

}  // namespace
}  // namespace halvion::testing
