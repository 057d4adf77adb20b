// N round bodies packed in a box, touching every step: the game's physics pipeline
// (World + Rigidbody2D/CircleCollider2D, transform sync, contact queue and delivery to a
// component) against a bare b2World with the same bodies and a listener that only counts.
// BM_PhysicsRatio steps both side by side in one run and reports world/raw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/random.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr int kWarmUpSteps = 50;

// Where the bodies start: a square grid slightly tighter than their size, inside walls
// that leave them no room, with small random pushes so they keep shoving each other.
struct Layout {
  std::vector<b2Vec2> centres;
  std::vector<b2Vec2> velocities;
  float half = 0;  // half the inner side of the box
};

Layout MakeLayout(int n) {
  Random::InitState(7);
  Layout l;
  int side = static_cast<int>(std::ceil(std::sqrt(float(n))));
  float spacing = 2 * kRadius * 0.98f;
  l.half = side * spacing * 0.5f;
  for (int i = 0; i < n; ++i) {
    float x = -l.half + spacing * (i % side + 0.5f);
    float y = -l.half + spacing * (i / side + 0.5f);
    l.centres.push_back({x, y});
    l.velocities.push_back({Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)});
  }
  return l;
}

// The four walls: centre and half size.
std::vector<std::pair<b2Vec2, b2Vec2>> Walls(float half) {
  float t = 0.5f;
  return {{{0, -half - t}, {half + 2 * t, t}},
          {{0, half + t}, {half + 2 * t, t}},
          {{-half - t, 0}, {t, half + 2 * t}},
          {{half + t, 0}, {t, half + 2 * t}}};
}

// ---------------------------------------------------------------- bare Box2D

class CountingListener : public b2ContactListener {
 public:
  long begins = 0;
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override {}
};

struct RawScene {
  b2World world{b2Vec2(0, 0)};
  CountingListener listener;

  explicit RawScene(int n) {
    Layout l = MakeLayout(n);
    world.SetContactListener(&listener);
    world.SetAllowSleeping(false);  // keep every body working, in both scenes
    for (auto [centre, half] : Walls(l.half)) {
      b2BodyDef def;
      def.position = centre;
      b2PolygonShape box;
      box.SetAsBox(half.x, half.y);
      world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (int i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = l.centres[i];
      def.linearVelocity = l.velocities[i];
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
      b2MassData md{1, b2Vec2(0, 0), 0.5f * kRadius * kRadius};
      body->SetMassData(&md);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  void Step() { world.Step(kStep, Physics2D::kVelocityIterations, Physics2D::kPositionIterations); }
};

// ---------------------------------------------------------------- the game's pipeline

class HitCounter : public Component {
 public:
  long* hits = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (c.gameObject) ++*hits;
  }
};

struct WorldScene {
  std::unique_ptr<World> world = std::make_unique<World>();
  Physics2D* physics = nullptr;
  long hits = 0;

  explicit WorldScene(int n) {
    Layout l = MakeLayout(n);
    world->MakeCurrent();
    physics = &Physics2D::Of(*world);
    physics->box2d().SetAllowSleeping(false);
    int w = 0;
    for (auto [centre, half] : Walls(l.half)) {
      GameObject* o = world->CreateGameObject("wall" + std::to_string(w++));
      o->transform().localPosition = {centre.x, centre.y, 0};
      o->AddComponent<BoxCollider2D>()->SetSize({2 * half.x, 2 * half.y});
    }
    for (int i = 0; i < n; ++i) {
      GameObject* o = world->CreateGameObject("ball" + std::to_string(i));
      o->tag = "eneBall";
      o->transform().localPosition = {l.centres[i].x, l.centres[i].y, 0};
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetVelocity({l.velocities[i].x, l.velocities[i].y});
      o->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
      o->AddComponent<HitCounter>()->hits = &hits;
    }
    world->Tick(0);  // Start for the new components
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }
  // What the frame loop calls in each fixed step.
  void Step() { physics->FixedStep(*world, kStep); }
};

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
  state.counters["contacts"] = scene.world.GetContactCount();
}

void BM_WorldPhysicsStep(benchmark::State& state) {
  WorldScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.Step();
  state.counters["contacts"] = scene.physics->box2d().GetContactCount();
}

// A whole frame of one fixed step: the loop's own component passes on top of the physics.
void BM_WorldFrame(benchmark::State& state) {
  WorldScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world->Tick(kStep);
}

// Both scenes stepped in turn, timed separately, so both see the same machine state.
void BM_PhysicsRatio(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  RawScene raw(n);
  WorldScene game(n);
  using Clock = std::chrono::steady_clock;
  Clock::duration rawTime{}, gameTime{};
  long steps = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw.Step();
    auto t1 = Clock::now();
    game.Step();
    auto t2 = Clock::now();
    rawTime += t1 - t0;
    gameTime += t2 - t1;
    ++steps;
  }
  double rawNs = std::chrono::duration<double, std::nano>(rawTime).count() / steps;
  double gameNs = std::chrono::duration<double, std::nano>(gameTime).count() / steps;
  state.counters["raw_ns"] = rawNs;
  state.counters["world_ns"] = gameNs;
  state.counters["ratio"] = gameNs / rawNs;
  state.counters["hits"] = static_cast<double>(game.hits);
}

BENCHMARK(BM_RawBox2DStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldPhysicsStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsRatio)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace halvion
