#include "battle/shots/shot.h"

#include <typeinfo>

#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

namespace {
constexpr float kLeadDivisor = 2980;  // target force per unit of distance that makes a unit of lead
constexpr float kAimLimit = 100;      // degrees
}  // namespace

void Shot::SetUp() {
  craft_ = dynamic_cast<ball*>(parent.get());
  if (autoTaget) AimAtTarget();
  if (auto* body = GetComponent<Rigidbody2D>()) body->AddForce(acc);
  StartCoroutine(WaitAndOver());
}

baseUnit* Shot::AimTarget() {
  baseUnit* shooter = parent.get();
  if (!shooter) return nullptr;
  if (auto* craft = dynamic_cast<ball*>(shooter)) return craft->tgtBall.get();
  // A boss part aims at the player's own craft.
  if (shooter->IsPart())
    if (BattleHost* director = Host()) return director->Followed();
  return nullptr;
}

void Shot::AimAtTarget() {
  baseUnit* target = AimTarget();
  if (!target || !target->alive()) return;
  Transform& t = transform();
  float distance = ClassTool::GetLength(target->transform().position(), t.position());
  Vector3 lead = Vector3(target->acc / kLeadDivisor * distance);
  float h = t.rotation() + ClassTool::FutureHoming(target->transform(), lead, t, kAimLimit);
  t.SetRotation(h);
  acc = ClassTool::AddArrow(h, speed);
}

void Shot::Update() {
  // The camera follows the shot of a craft for a moment.
  flown_ += Time::deltaTime();
  if (flown_ <= kCameraFollow)
    if (ball* shooter = craft_.get()) {
      shooter->SetViewPoint(transform().position());
      return;
    }
  // Past that (or with no craft to follow: a gone craft does not come back) the plain shot's
  // frame hooks have nothing left to do unless it turns a flip-book, so the frame loop may pass
  // it by. A class derived from it may have frame work of its own.
  if (anmSp.empty() && typeid(*this) == typeid(Shot)) SetFrameIdle(true);
}

}  // namespace halvion
