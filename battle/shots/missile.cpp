/*
 * Flies a missile by a commanded heading: Update shifts `rot` toward the shooter's lock-on target,
 * and Steer sets the body to it on every physics step.
 */
#include "battle/shots/missile.h"

#include <nlohmann/json.hpp>

#include "battle/units/ball.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

void Missile::SetUp() {
  flight::Launch(*this);
  // Taken from the launch force before any steering, since Steer would otherwise turn the body to
  // the default 0.
  rot = ClassTool::GetArrow(acc, Vector2{}) * ClassTool::kRadToDeg;
  StartCoroutine(WaitAndOver());
}

void Missile::Steer(Rigidbody2D& body) { body.SetRotation(rot); }

void Missile::Update() {
  camera_.Look(*this, transform().position());
  ball* shooter = flight::Craft(*this);
  baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr;
  if (!target) return;
  deltaTime += Time::deltaTime();
  // A frame makes one steering step at most and carries the rest over: from 0, a 0.05 s frame
  // steers once and leaves 0.02 s.
  if (deltaTime > kSteerStep) {
    rot += ClassTool::Homing(target->transform(), transform(), homing);
    deltaTime -= kSteerStep;
  }
}

void Missile::DumpState(nlohmann::json& out) const {
  out["rot"] = rot;
  out["count"] = count;
  const ball* shooter = flight::Craft(*this);
  const baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr;
  out["target"] = target ? nlohmann::json(target->gameObject().name) : nlohmann::json();
}

}  // namespace halvion
