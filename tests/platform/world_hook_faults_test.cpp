// A hook that throws costs its own component only: one log line, the component switched off,
// every other component carries on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/scene/hook_guard.h"
#include "platform/tween/tween.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Throws from the named hook every time it is called there.
class Faulty : public Component {
 public:
  explicit Faulty(std::string where) : where_(std::move(where)) {}
  int calls = 0;  // calls of the failing hook

  void Start() override {
    if (where_ == "tween")
      Tween::MoveBy(gameObject(), Vector3{1, 0, 0}, {.time = 0.1f, .onComplete = [this] { Fail("tween"); }});
  }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void Update() override { Fail("Update"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnCollisionEnter2D(const Collision2D&) override { Fail("contact"); }

 private:
  void Fail(const char* hook) {
    if (where_ != hook) return;
    ++calls;
    throw std::runtime_error("the " + where_ + " hook broke");
  }
  std::string where_;
};

struct Ticker : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(WorldHookFaults, AThrowingHookSwitchesOffItsComponentOnly) {
  for (const char* where : {"Update", "FixedUpdate", "LateUpdate", "contact", "tween"}) {
    SCOPED_TRACE(where);
    TestWorld w;
    w->AddSystem<Tweens>();
    // Two balls that meet within a few steps; the faulty one is "left".
    Ball left = MakeBall(*w, "left", {-0.6f, 0}, 0.25f);
    Ball right = MakeBall(*w, "right", {0.6f, 0}, 0.25f);
    left.body->set_velocity({3, 0});
    right.body->set_velocity({-3, 0});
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

TEST(WorldHookFaults, TheTypeNameDropsNamespaces) {
  TestWorld w;
  auto* t = w->CreateGameObject("o")->AddComponent<Ticker>();
  EXPECT_EQ(ComponentTypeName(*t), "Ticker");
  EXPECT_EQ(ComponentTypeName(*w->CreateGameObject("b")->AddComponent<Rigidbody2D>()), "Rigidbody2D");
}

}  // namespace
}  // namespace halvion::testing
