/*
 * Steers a missile in two halves: Update works out the impulse `rot` each frame from the shooter's
 * current lock-on, and Steer applies it on each physics step.
 */
#include "battle/shots/mega.h"

#include <nlohmann/json.hpp>

#include "battle/units/ball.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

void Mega::SetUp() {
  flight::Launch(*this);
  StartCoroutine(WaitAndOver());
}

void Mega::Steer(Rigidbody2D& body) {
  // Without this reset the impulses of successive steps would add up into an ever faster spin.
  body.SetAngularVelocity(0);
  body.AddTorque(rot, ForceMode2D::Impulse);
}

void Mega::Update() {
  camera_.Look(*this, transform().position());
  ball* shooter = flight::Craft(*this);
  baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr;
  // A full 18 degree turn at force 80 in a 0.02 s frame gives 28.8; without a target rot falls to
  // 0 and the turning stops.
  rot = target ? ClassTool::Homing(target->transform(), transform(), homing) * force * Time::deltaTime() : 0;
}

void Mega::DumpState(nlohmann::json& out) const {
  out["rot"] = rot;
  out["count"] = count;
  const ball* shooter = flight::Craft(*this);
  const baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr;
  out["target"] = target ? nlohmann::json(target->gameObject().name) : nlohmann::json();
}

}  // namespace halvion
