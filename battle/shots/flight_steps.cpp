/*
 * Supplies the small steps that moving shots share and builds the physics step of PushedShot from
 * them. That step runs the base class first, then the flicker, the push, the subclass's Steer and
 * the puff. CameraFollow keeps its own clock, so each shot needs its own instance.
 */
#include "battle/shots/flight_steps.h"

#include "battle/shots/shot.h"
#include "battle/units/ball.h"
#include "battle/units/spawn.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"

namespace halvion {
namespace flight {

Rigidbody2D* Body(commonShot& shot) { return shot.Body(); }

ball* Craft(const commonShot& shot) { return dynamic_cast<ball*>(shot.parent.get()); }

void Flicker(commonShot& shot) {
  Vector3& s = shot.transform().localScale;
  s.x = -s.x;
}

void Launch(commonShot& shot) {
  if (Rigidbody2D* body = Body(shot)) body->AddForce(shot.acc);
}

void Puff(commonShot& shot, const TemplateRef& smoke, float life, bool attach) {
  if (smoke.empty()) return;
  Transform& t = shot.transform();
  GameObject* puff = battle::Spawn(smoke, t.position(), t.rotation(), life);
  if (!puff || !attach) return;
  // The spawn used the shot's world position and rotation; zeroing the local ones puts the puff
  // exactly on the shot, with its heading.
  puff->transform().SetParent(&t, false);
  puff->transform().localPosition = {};
  puff->transform().localRotation = 0;
}

Vector3 AheadOfParent(const commonShot& shot, float ahead) {
  const baseUnit* p = shot.parent.get();
  if (!p) return shot.transform().position();
  const Transform& t = p->transform();
  return t.position() + ClassTool::AddArrow3d(t.rotation(), ahead);
}

void CameraFollow::Look(const commonShot& shot, Vector3 point) {
  // The clock runs on every call, even when no craft fired the shot.
  flown_ += Time::deltaTime();
  if (flown_ > Shot::kCameraFollow) return;
  if (ball* shooter = Craft(shot)) shooter->SetViewPoint(point);
}

}  // namespace flight

void PushedShot::FixedUpdate() {
  commonShot::FixedUpdate();
  if (flickers_) flight::Flicker(*this);
  if (Rigidbody2D* body = flight::Body(*this)) {
    body->AddForce(ClassTool::AddArrow(transform().rotation(), speed));
    Steer(*body);
  }
  // count is tested before it is raised, so the first step already puffs: with every = 12, puffs
  // come at counts 0, 12 and 24. As a divisor, `every` must not be 0.
  if (count % smoke_.every == 0) flight::Puff(*this, smookPrefab, smoke_.life, smoke_.attach);
  ++count;
}

}  // namespace halvion
