#include "battle/shots/ring.h"

#include <nlohmann/json.hpp>

#include "battle/shots/flight_steps.h"
#include "battle/units/base_unit.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"

namespace halvion {

namespace {
// The unit vector from `from` toward `to`, zero when they are (nearly) at one point.
Vector2 Toward(Vector3 from, Vector3 to) {
  Vector2 d = (to - from).xy();
  float len = d.magnitude();
  return len > 0.00001f ? d / len : Vector2{};
}
}  // namespace

void ring::SetUp() {
  if (Rigidbody2D* body = flight::Body(*this)) {
    body->AddTorque(kSpin);
    body->AddForce(acc * kThrow, ForceMode2D::Impulse);
  }
  StartCoroutine(WaitAndOver());
}

void ring::FixedUpdate() {
  commonShot::FixedUpdate();
  Rigidbody2D* body = flight::Body(*this);
  baseUnit* thrower = parent.get();
  if (!body || !thrower) return;
  Vector3 here = transform().position();
  if (PlayerSide()) {
    body->AddForce(Toward(here, thrower->transform().position()) * speed);
    return;
  }
  // The pull goes straight into the velocity (as the step would add it) so that the cap holds
  // for the speed the ring actually flies at.
  Vector2 v = body->velocity();
  if (baseUnit* target = thrower->tgtBall.get())
    v += Toward(here, target->transform().position()) * (speed * Time::fixedDeltaTime() / body->mass());
  if (v.magnitude() > kMaxEnemySpeed) v = v / v.magnitude() * kMaxEnemySpeed;
  body->SetVelocity(v);
}

void ring::Update() { count += Time::deltaTime(); }

void ring::DumpState(nlohmann::json& out) const { out["count"] = count; }

}  // namespace halvion
