#include "battle/shots/mega.h"

#include <nlohmann/json.hpp>

#include "battle/units/ball.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

namespace {
constexpr float kSmokeLife = 3;  // seconds
}

void Mega::SetUp() {
  flight::Launch(*this);
  StartCoroutine(WaitAndOver());
}

void Mega::FixedUpdate() {
  commonShot::FixedUpdate();
  if (Rigidbody2D* body = flight::Body(*this)) {
    body->AddForce(ClassTool::AddArrow(transform().rotation(), speed));
    body->SetAngularVelocity(0);
    body->AddTorque(rot, ForceMode2D::Impulse);
  }
  if (count % kSmokeEvery == 0) flight::Puff(*this, smookPrefab, kSmokeLife, true);
  ++count;
}

void Mega::Update() {
  camera_.Look(*this, transform().position());
  ball* shooter = flight::Craft(*this);
  baseUnit* target = shooter ? shooter->lockonBall.get() : nullptr;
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
