// Bodies: forces and drag against the closed form, impulses, mass, headings, kinematic
// bodies, sleeping and the transform sync in both directions.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/fixtures/physics/physics_scene.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

constexpr float kStep = 0.02f;

// Adds the same force at every physics step, as a unit does with its accumulated push.
class Thruster : public Component {
 public:
  Vector2 force;
  int steps = 0;
  void FixedUpdate() override {
    GetComponent<Rigidbody2D>()->AddForce(force);
    ++steps;
  }
};

class PhysicsBodies : public ::testing::Test {
 protected:
  TestWorld w;
  Physics2D& physics = Physics2D::Of(*w);
  void Steps(int n) { w.Frames(n, kStep); }
};

TEST_F(PhysicsBodies, ConstantForceWithDragFollowsBox2DsIntegrationAndTheContinuousSolution) {
  const float force = 3, mass = 2, drag = 1.5f;
  const int n = 50;
  Ball b = MakeBall(*w, "craft", {0, 0});
  b.body->SetMass(mass);
  b.body->SetDrag(drag);
  auto* thruster = b.object->AddComponent<Thruster>();
  thruster->force = {force, 0};
  Steps(n);
  ASSERT_EQ(thruster->steps, n);

  // Box2D per step: v <- (v + h F / m) / (1 + h c), then x <- x + h v.
  double v = 0, x = 0;
  for (int i = 0; i < n; ++i) {
    v = (v + kStep * force / mass) / (1 + kStep * drag);
    x += kStep * v;
  }
  EXPECT_NEAR(b.body->velocity().x, v, 1e-4);
  EXPECT_NEAR(b.body->position().x, x, 1e-4);
  EXPECT_FLOAT_EQ(b.object->transform().position().x, b.body->position().x) << "pose written back";
  EXPECT_FLOAT_EQ(b.body->velocity().y, 0);

  // Continuous: v(t) = F/(m c) (1 - e^(-c t)); the step's first-order error stays within 1%.
  double t = n * kStep, terminal = force / (mass * drag);
  double vc = terminal * (1 - std::exp(-drag * t));
  double xc = terminal * (t - (1 - std::exp(-drag * t)) / drag);
  EXPECT_NEAR(b.body->velocity().x, vc, 0.01 * terminal);
  EXPECT_NEAR(b.body->position().x, xc, 0.01 * terminal * t);
}

TEST_F(PhysicsBodies, ImpulsesChangeVelocityByImpulseOverMassAndSpinFromTheShape) {
  Ball b = MakeBall(*w, "craft", {0, 0}, 0.5f);
  b.body->SetMass(2.5f);
  b.body->SetVelocity({1, 1});
  b.body->AddForce({5, -2.5f}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(b.body->velocity().x, 1 + 2);
  EXPECT_FLOAT_EQ(b.body->velocity().y, 1 - 1);

  // A solid disc: I = m r^2 / 2. An impulse J at the rim turns it by r J / I radians per second.
  Ball c = MakeBall(*w, "wheel", {5, 0}, 0.5f);
  c.body->SetMass(2);
  EXPECT_NEAR(c.body->inertia(), 0.25f, 1e-5);
  c.body->AddForceAtPosition({0, 1}, {5.5f, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(c.body->velocity().y, 0.5f, 1e-6);
  EXPECT_NEAR(c.body->angularVelocity(), 0.5f / 0.25f * Mathf::Rad2Deg, 1e-3) << "degrees per second";
  // Torque is in degrees too: an impulse of -w * I stops the spin.
  c.body->AddTorque(-c.body->angularVelocity() * 0.25f, ForceMode2D::Impulse);
  EXPECT_NEAR(c.body->angularVelocity(), 0, 1e-3);
  // A torque held for one step of dt turns it by torque / I * dt degrees per second.
  c.body->SetAngularDrag(0);
  c.body->AddTorque(90);
  w.Frames(1, 0.02f);
  EXPECT_NEAR(c.body->angularVelocity(), 90 / 0.25f * 0.02f, 1e-2);
}

TEST_F(PhysicsBodies, ChosenMassSurvivesEverythingThatMakesBox2DRecomputeIt) {
  Ball b = MakeBall(*w, "craft", {0, 0}, 0.5f);
  b.body->SetMass(3);
  auto mass = [&] { return b.body->body()->GetMass(); };
  EXPECT_FLOAT_EQ(mass(), 3);
  b.collider->SetRadius(1);  // new fixture
  EXPECT_FLOAT_EQ(mass(), 3);
  EXPECT_NEAR(b.body->inertia(), 0.5f * 3 * 1 * 1, 1e-4);
  auto* extra = b.object->AddComponent<BoxCollider2D>();  // a second fixture
  EXPECT_FLOAT_EQ(mass(), 3);
  b.body->SetFreezeRotation(true);
  EXPECT_FLOAT_EQ(mass(), 3);
  EXPECT_FLOAT_EQ(b.body->inertia(), 0);
  b.body->SetFreezeRotation(false);
  b.body->SetBodyType(RigidbodyType2D::Kinematic);
  b.body->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(mass(), 3);
  w->Destroy(extra);
  Steps(1);
  EXPECT_FLOAT_EQ(mass(), 3);
  EXPECT_NEAR(b.body->inertia(), 1.5f, 1e-4) << "back to the disc alone";
}

TEST_F(PhysicsBodies, HeadingsFollowTheGamesConvention) {
  Ball b = MakeBall(*w, "craft", {0, 0});
  EXPECT_FLOAT_EQ(b.body->rotation(), 0);
  b.object->transform().SetRotation(30);
  Steps(1);
  EXPECT_NEAR(b.body->body()->GetAngle(), 30 * Mathf::Deg2Rad, 1e-6) << "heading degrees = Box2D radians";

  b.body->SetAngularVelocity(90);
  EXPECT_NEAR(b.body->body()->GetAngularVelocity(), Mathf::PI / 2, 1e-5);
  Steps(50);  // one second
  EXPECT_NEAR(b.body->rotation(), 120, 1e-2);
  EXPECT_NEAR(b.object->transform().rotation(), 120, 1e-2);
  // Forward is (-sin h, cos h) in both: the body's local +y is the transform's up.
  b2Vec2 forward = b.body->body()->GetWorldVector({0, 1});
  Vector3 up = b.object->transform().up();
  EXPECT_NEAR(forward.x, up.x, 1e-4);
  EXPECT_NEAR(forward.y, up.y, 1e-4);
  EXPECT_NEAR(up.x, -std::sin(120 * Mathf::Deg2Rad), 1e-4);
}

TEST_F(PhysicsBodies, CodeMovingATransformTeleportsTheBodyBeforeTheNextStep) {
  Ball b = MakeBall(*w, "craft", {0, 0});
  b.object->transform().localPosition.z = 7;
  b.body->SetVelocity({1, 0});
  Steps(1);
  b.object->transform().SetPosition({10, -2, 7});
  b.object->transform().SetRotation(45);
  Steps(1);
  EXPECT_NEAR(b.body->position().x, 10 + kStep, 1e-5) << "teleported first, then moved one step";
  EXPECT_NEAR(b.body->position().y, -2, 1e-5);
  EXPECT_NEAR(b.body->rotation(), 45, 1e-4);
  EXPECT_FLOAT_EQ(b.object->transform().position().z, 7) << "depth is the transform's own";
  EXPECT_FLOAT_EQ(b.body->velocity().x, 1) << "teleporting keeps the velocity";

  // A body on a child follows its parent when code moves the parent.
  GameObject* carrier = w->CreateGameObject("carrier");
  Ball rider = MakeBall(*w, "rider", {0, 0});
  rider.object->transform().SetParent(&carrier->transform());
  rider.object->transform().localPosition = {1, 0, 0};
  Steps(1);
  carrier->transform().SetPosition({0, 5, 0});
  carrier->transform().SetRotation(90);
  Steps(1);
  EXPECT_NEAR(rider.body->position().x, 0, 1e-4);
  EXPECT_NEAR(rider.body->position().y, 6, 1e-4);
  Steps(5);
  EXPECT_NEAR(rider.object->transform().localPosition.x, 1, 1e-4) << "written back through the parent";
}

TEST_F(PhysicsBodies, RigidbodyPositionSetterMovesBodyAndTransformAtOnce) {
  Ball b = MakeBall(*w, "craft", {0, 0});
  b.body->SetPosition({3, 4});
  b.body->SetRotation(-60);
  EXPECT_FLOAT_EQ(b.object->transform().position().x, 3);
  EXPECT_FLOAT_EQ(b.object->transform().rotation(), -60);
  EXPECT_FLOAT_EQ(b.body->body()->GetPosition().y, 4);
  Steps(1);
  EXPECT_FLOAT_EQ(b.body->position().x, 3) << "no second teleport back";
}

TEST_F(PhysicsBodies, KinematicBodiesMoveByVelocityIgnoreForcesAndPushDynamicOnes) {
  Ball k = MakeBall(*w, "lift", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
  k.body->SetVelocity({1, 0.5f});
  auto* thruster = k.object->AddComponent<Thruster>();
  thruster->force = {100, 100};
  k.body->AddForce({50, 0}, ForceMode2D::Impulse);
  Ball d = MakeBall(*w, "crate", {1.5f, 0.5f});
  Steps(50);
  EXPECT_NEAR(k.body->position().x, 1, 1e-4);
  EXPECT_NEAR(k.body->position().y, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(k.body->velocity().x, 1);
  EXPECT_GT(d.body->position().x, 1.9f) << "the crate was pushed out of the way";

  // MovePosition lands a kinematic body exactly and keeps its velocity (within Box2D's
  // 2 units per step).
  k.body->MovePosition({-0.5f, 1.5f});
  k.body->MoveRotation(30);
  Steps(1);
  EXPECT_NEAR(k.body->position().x, -0.5f, 1e-4);
  EXPECT_NEAR(k.body->position().y, 1.5f, 1e-4);
  EXPECT_NEAR(k.body->rotation(), 30, 1e-3);
  EXPECT_FLOAT_EQ(k.body->velocity().x, 1);
  EXPECT_FLOAT_EQ(k.body->angularVelocity(), 0);

  // A dynamic body with drag in open space lands there too.
  Ball free = MakeBall(*w, "free", {20, 0});
  free.body->SetDrag(2);
  free.body->MovePosition({21, 0.5f});
  Steps(1);
  EXPECT_NEAR(free.body->position().x, 21, 1e-4);
  EXPECT_NEAR(free.body->position().y, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(free.body->velocity().x, 0);
}

TEST_F(PhysicsBodies, SleepingBodiesStayPutUntilWokenPushedOrHit) {
  Ball b = MakeBall(*w, "craft", {0, 0});
  b.body->SetVelocity({2, 0});
  b.body->Sleep();
  EXPECT_TRUE(b.body->IsSleeping());
  EXPECT_FLOAT_EQ(b.body->velocity().x, 0) << "sleep stops the body";
  Steps(10);
  EXPECT_TRUE(b.body->IsSleeping());
  EXPECT_FLOAT_EQ(b.body->position().x, 0);
  b.body->WakeUp();
  EXPECT_FALSE(b.body->IsSleeping());

  // A body at rest falls asleep by itself (Box2D waits half a second), a force wakes it.
  Steps(40);
  EXPECT_TRUE(b.body->IsSleeping());
  b.body->AddForce({10, 0});
  EXPECT_FALSE(b.body->IsSleeping());
  Steps(1);
  EXPECT_GT(b.body->position().x, 0);

  // A sleeping body struck by another wakes and moves.
  Ball target = MakeBall(*w, "target", {5, 0});
  target.body->Sleep();
  Ball shot = MakeBall(*w, "shot", {3, 0}, 0.25f);
  shot.body->SetVelocity({5, 0});
  Steps(25);
  EXPECT_FALSE(target.body->IsSleeping());
  EXPECT_GT(target.body->position().x, 5.1f);
}

TEST_F(PhysicsBodies, GravityActsOnlyThroughGravityScale) {
  physics.gravity = {0, -10};
  Ball floating = MakeBall(*w, "floating", {0, 0});
  Ball falling = MakeBall(*w, "falling", {5, 0});
  falling.body->SetGravityScale(1);
  Steps(10);
  EXPECT_FLOAT_EQ(floating.body->velocity().y, 0);
  EXPECT_NEAR(falling.body->velocity().y, -10 * 10 * kStep, 1e-4);
}

// The world keeps its bodies in a list that closes the gap of a body that goes by moving the
// last one into it: the one moved keeps its pose, its waiting move and its sync both ways.
TEST_F(PhysicsBodies, BodiesKeepTheirSyncWhileOthersComeAndGo) {
  std::vector<Ball> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(MakeBall(*w, "b" + std::to_string(i), {3.0f * i, 0}));
  Steps(1);
  Ball& moved = balls[3];  // takes the first one's place in the list
  Ball& coded = balls[2];  // moved by code
  Ball& still = balls[1];
  w->DestroyImmediate(balls[0].object);
  ASSERT_EQ(physics.bodyCount(), 3u);
  moved.body->MovePosition({9.5f, 1.5f});  // within 2 units a step
  coded.object->transform().SetPosition({6, 7, 0});
  coded.object->transform().SetRotation(30);
  Steps(1);
  EXPECT_NEAR(moved.body->position().x, 9.5f, 1e-4);
  EXPECT_NEAR(moved.body->position().y, 1.5f, 1e-4);
  EXPECT_FLOAT_EQ(moved.body->velocity().x, 0) << "the borrowed velocity is given back";
  EXPECT_NEAR(coded.body->position().y, 7, 1e-5);
  EXPECT_NEAR(coded.body->rotation(), 30, 1e-4);
  EXPECT_FLOAT_EQ(still.body->position().x, 3);
  // Moving on by velocity, each pose is written back to its own transform.
  moved.body->SetVelocity({1, 0});
  coded.body->SetVelocity({0, -1});
  Steps(5);
  EXPECT_NEAR(moved.object->transform().position().x, 9.5f + 5 * kStep, 1e-4);
  EXPECT_NEAR(coded.object->transform().position().y, 7 - 5 * kStep, 1e-4);
  EXPECT_FLOAT_EQ(still.object->transform().position().x, 3);

  // A move asked for while a body is switched off waits for its body.
  still.object->SetActive(false);
  still.body->MovePosition({3, -1.5f});
  still.object->SetActive(true);
  Steps(1);
  EXPECT_NEAR(still.body->position().y, -1.5f, 1e-4);
  EXPECT_NEAR(still.object->transform().position().y, -1.5f, 1e-4);
}

TEST_F(PhysicsBodies, SwitchingABodyOffRemovesItAndKeepsItsMotionForLater) {
  Ball b = MakeBall(*w, "craft", {0, 0});
  b.body->SetVelocity({1, 0});
  ASSERT_EQ(physics.bodyCount(), 1u);
  b.object->SetActive(false);
  EXPECT_EQ(b.body->body(), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_TRUE(b.collider->fixtures().empty());
  Steps(5);
  b.object->SetActive(true);
  ASSERT_NE(b.body->body(), nullptr);
  EXPECT_EQ(b.collider->attachedRigidbody(), b.body);
  EXPECT_FLOAT_EQ(b.body->velocity().x, 1);
  EXPECT_FLOAT_EQ(b.body->position().x, 0) << "an inactive body does not move";
}

TEST_F(PhysicsBodies, ValuesThatAreNotNumbersAreRefusedWithoutPoisoningBox2D) {
  const float nan = std::nanf("");
  Log::Capture log;
  Ball b = MakeBall(*w, "craft", {1, 2});
  b.body->SetVelocity({nan, 0});
  b.body->AddForce({0, nan}, ForceMode2D::Impulse);
  b.body->SetAngularVelocity(nan);
  b.body->MovePosition({nan, nan});
  b.object->transform().localPosition.x = nan;
  Steps(3);
  EXPECT_TRUE(log.Contains("\"craft\"")) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.Contains("not a number"));
  EXPECT_EQ(log.lines().size(), 1u) << "said once, not every step";
  EXPECT_FLOAT_EQ(b.body->position().x, 1);
  EXPECT_FLOAT_EQ(b.body->velocity().x, 0);
  // A static collider put at a broken place stays out of harm's way too.
  CircleCollider2D* rock = MakeStaticCircle(*w, "rock", {nan, 0});
  Steps(1);
  EXPECT_TRUE(std::isfinite(rock->body()->GetPosition().x));
}

// Box2D's profile timer is the game's silent one wherever physics is linked: a step of a crowd
// that takes real time reads no clock, so its profile stays at zero.
TEST(Physics2DStep, Box2DReadsNoClock) {
  b2World world(b2Vec2(0, -10));
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 400; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.1f * (i % 20), 0.1f * (i / 20));
    world.CreateBody(&def)->CreateFixture(&circle, 1);
  }
  for (int i = 0; i < 3; ++i) world.Step(0.02f, 8, 3);
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
}

}  // namespace
}  // namespace halvion::testing
