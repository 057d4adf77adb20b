#pragma once
// The bare Box2D references the battle benchmarks time the game against: a world holding the
// same bodies with the same layer filter, either copied fresh (RawCopy) or following the game's
// world body for body as bodies are made and destroyed (RawMirror).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bench/cpu_clock.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics2d.h"

namespace halvion::bench {

inline constexpr float kRawStep = 0.02f;  // the game's fixed physics step

// The game's layer matrix, read from each fixture's layer kept in its user data.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const physics::LayerMatrix& m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return matrix_.Collides(static_cast<int>(a->GetUserData().pointer),
                            static_cast<int>(b->GetUserData().pointer));
  }

 private:
  physics::LayerMatrix matrix_;
};

class CountingListener : public b2ContactListener {
 public:
  long begins = 0;
  void BeginContact(b2Contact*) override { ++begins; }
};

// The shape, mass and motion of one body, copied into `into`; the fixtures carry their layer.
inline b2Body* CopyBody(b2World& into, b2Body& src) {
  b2BodyDef def;
  def.type = src.GetType();
  def.position = src.GetPosition();
  def.angle = src.GetAngle();
  def.linearVelocity = src.GetLinearVelocity();
  def.angularVelocity = src.GetAngularVelocity();
  def.linearDamping = src.GetLinearDamping();
  def.angularDamping = src.GetAngularDamping();
  def.fixedRotation = src.IsFixedRotation();
  def.bullet = src.IsBullet();
  def.awake = src.IsAwake();
  def.enabled = src.IsEnabled();
  b2Body* body = into.CreateBody(&def);
  for (b2Fixture* f = src.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fd;
    fd.shape = f->GetShape();
    fd.density = f->GetDensity();
    fd.friction = f->GetFriction();
    fd.restitution = f->GetRestitution();
    fd.isSensor = f->IsSensor();
    auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    fd.userData.pointer = static_cast<uintptr_t>(collider ? collider->physicsLayer() : 0);
    body->CreateFixture(&fd);
  }
  if (def.type == b2_dynamicBody) {
    b2MassData md;
    src.GetMassData(&md);
    body->SetMassData(&md);
  }
  return body;
}

struct BareWorld {
  b2World world{b2Vec2(0, 0)};
  LayerFilter filter;
  CountingListener listener;

  explicit BareWorld(const physics::LayerMatrix& matrix) : filter(matrix) {
    world.SetContactFilter(&filter);
    world.SetContactListener(&listener);
  }
  void Step() { world.Step(kRawStep, Physics2D::kVelocityIterations, Physics2D::kPositionIterations); }
};

// The first reference: the game's bodies as they are now, copied into a new bare world each
// frame. It never makes or destroys a body between its steps.
struct RawCopy : BareWorld {
  RawCopy(b2World& from, const physics::LayerMatrix& matrix) : BareWorld(matrix) {
    for (b2Body* src = from.GetBodyList(); src; src = src->GetNext()) CopyBody(world, *src);
  }

  // The time of `steps` steps of a fresh copy of `from`, made contact-ready by two untimed steps.
  static CpuClock::duration TimeSteps(b2World& from, const physics::LayerMatrix& matrix, int steps) {
    RawCopy raw(from, matrix);
    raw.Step();
    raw.Step();
    auto t0 = CpuClock::now();
    for (int i = 0; i < steps; ++i) raw.Step();
    return CpuClock::now() - t0;
  }
};

// The counters of a bench timing the game against RawCopy::TimeSteps: microseconds a frame of
// each, and their ratio.
inline void ReportRebuilt(benchmark::State& state, CpuClock::duration game, CpuClock::duration rebuilt,
                          long frames) {
  const double gameUs = std::chrono::duration<double, std::micro>(game).count() / frames;
  const double rebuiltUs = std::chrono::duration<double, std::micro>(rebuilt).count() / frames;
  state.counters["frame_us"] = gameUs;
  state.counters["rebuilt_raw_us"] = rebuiltUs;
  state.counters["ratio_rebuilt"] = gameUs / rebuiltUs;
}

// The fair reference: one bare world that lives as long as the game's and follows it, making a
// body when the game made one and destroying it when the game destroyed it, as the storm does
// every step. The game's bodies are told apart by a serial number the mirror writes into their
// user data (the game leaves it 0), since Box2D hands a destroyed body's memory to the next.
class RawMirror : public BareWorld {
 public:
  RawMirror(b2World& game, const physics::LayerMatrix& matrix) : BareWorld(matrix) {
    Follow(game);
    Step();
    Step();
  }

  // Makes and destroys bodies to match the game's world and returns the time that took. The
  // bodies both worlds have take the game's velocities, and its pose where they drifted apart
  // (untimed: the game does not pay for that).
  CpuClock::duration Follow(b2World& game) {
    ++pass_;
    fresh_.clear();
    gone_.clear();
    for (b2Body* src = game.GetBodyList(); src; src = src->GetNext()) {
      uintptr_t& serial = src->GetUserData().pointer;
      if (serial == 0) {
        serial = ++serials_;
        fresh_.push_back(src);
        continue;
      }
      auto it = copies_.find(serial);
      if (it == copies_.end()) continue;
      it->second.seen = pass_;
      b2Body* copy = it->second.body;
      if (copy->GetType() == b2_staticBody) continue;
      copy->SetLinearVelocity(src->GetLinearVelocity());
      copy->SetAngularVelocity(src->GetAngularVelocity());
      copy->SetAwake(src->IsAwake());
      if (b2DistanceSquared(copy->GetPosition(), src->GetPosition()) > kDrift * kDrift ||
          std::abs(copy->GetAngle() - src->GetAngle()) > kDrift) {
        copy->SetTransform(src->GetPosition(), src->GetAngle());
        ++putBack;
      }
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (it->second.seen == pass_) {
        ++it;
        continue;
      }
      gone_.push_back(it->second.body);
      it = copies_.erase(it);
    }
    // Only Box2D's own work is timed.
    made_.resize(fresh_.size());
    auto t0 = CpuClock::now();
    for (size_t i = 0; i < fresh_.size(); ++i) made_[i] = CopyBody(world, *fresh_[i]);
    for (b2Body* body : gone_) world.DestroyBody(body);
    auto t1 = CpuClock::now();
    for (size_t i = 0; i < fresh_.size(); ++i) copies_[fresh_[i]->GetUserData().pointer] = {made_[i], pass_};
    return t1 - t0;
  }

 private:
  // Units (and radians) apart before a copy is put back. Taking the velocities after the frame
  // instead of at each step keeps a copy within about 2 x speed x frame time of the game (0.2
  // units at 3 units/s), so only a copy that truly parted ways is put back.
  static constexpr float kDrift = 0.5f;
  struct Copy {
    b2Body* body = nullptr;
    long seen = 0;
  };
  std::unordered_map<uintptr_t, Copy> copies_;
  std::vector<b2Body*> fresh_, made_, gone_;  // scratch of one Follow
  uintptr_t serials_ = 0;
  long pass_ = 0;

 public:
  long putBack = 0;  // copies put back at the game's pose, all frames together
};

}  // namespace halvion::bench
