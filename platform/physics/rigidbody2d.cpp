/*
 * Keeps a Box2D body in line with a component's settings and its object's transform. Settings are
 * stored in the component and handed to the body when there is one, so CreateBody can build a new
 * body from them after a disable. Around a simulation step, Teleport carries transform changes to
 * the body, PrepareMove lends it the velocity for a requested move, and AfterStep gives the old
 * velocity back and writes the new pose to the transform. The pose last synced, held in the body's
 * slot in Physics2D, is how a transform moved by code is told from one moved by the simulation.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

using physics::AngleFromHeading;
using physics::FromB2;
using physics::HeadingFromAngle;
using physics::ToB2;

namespace {
// Dynamic leaves the switch for the final return, so a value outside the enum also gives a dynamic
// body.
b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

using physics::Finite;

// Box2D asserts on (or is poisoned by) values that are not numbers; those are refused here.
bool Rigidbody2D::Refuse(const char* what, bool finite) {
  // The caller does the check and passes its result; a return of true means the value must be
  // dropped. One flag serves the whole component: after a warning about a velocity, a bad position
  // is refused silently.
  if (finite) return false;
  if (warnedNotFinite_) return true;  // once is enough; a broken pose repeats every step
  warnedNotFinite_ = true;
  Log::Warning("Rigidbody2D on \"" + name() + "\": " + what + " is not a number; ignored");
  return true;
}

Rigidbody2D::~Rigidbody2D() {
  // The world calls OnDestroy first; this only covers a component that never got there.
  if (body_) DestroyBody();
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is refused along with 0 and negative masses.
  if (!(mass > 0)) {
    Log::Warning("Rigidbody2D on \"" + name() + "\": mass must be above 0; kept " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  // The order of the arguments matters: with NaN the comparison inside std::max is false and it
  // returns the first one, 0.
  drag_ = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  // Changing the type makes Box2D work the mass out from densities again, so ApplyMass has to
  // follow. For kinematic and static bodies ApplyMass does nothing.
  body_->SetType(BodyTypeOf(type));
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  ApplyMass();
}

void Rigidbody2D::SetIsBullet(bool bullet) {
  isBullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

// ---------------------------------------------------------------- motion

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (Refuse("velocity", Finite(velocity))) return;
  // The stored copy seeds the next CreateBody. While a body exists velocity() reads the body
  // instead, and DestroyBody refreshes the copy.
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? HeadingFromAngle(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (Refuse("angular velocity", std::isfinite(degreesPerSecond))) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(AngleFromHeading(degreesPerSecond));
}

Vector2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : TransformPose().position;
}

float Rigidbody2D::rotation() const {
  return body_ ? HeadingFromAngle(body_->GetAngle()) : TransformPose().heading;
}

void Rigidbody2D::SetPosition(Vector2 position) {
  if (Refuse("position", Finite(position))) return;
  Transform& t = transform();
  // The simulation is flat, so the object keeps its own z.
  t.SetPosition({position.x, position.y, t.position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(position), body_->GetAngle());
  body_->SetAwake(true);
  // Records the pose as the transform reads it back, which under a parent can differ from the
  // argument by rounding. Otherwise the next Teleport would take this change for a new one and set
  // the body again.
  written() = TransformPose();
}

void Rigidbody2D::SetRotation(float degrees) {
  if (Refuse("rotation", std::isfinite(degrees))) return;
  transform().SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), AngleFromHeading(degrees));
  body_->SetAwake(true);
  written() = TransformPose();
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (Refuse("move target", Finite(position))) return;
  // Nothing moves yet: the target waits for PrepareMove, and a second call before then replaces
  // it. The slot's moves flag is what makes AfterStep put the old velocity back.
  moveTo_ = position;
  if (body_) physics_->bodies_[index_].moves = true;
}
void Rigidbody2D::MoveRotation(float degrees) {
  if (Refuse("move heading", std::isfinite(degrees))) return;
  rotateTo_ = degrees;
  if (body_) physics_->bodies_[index_].moves = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a body the force is dropped, not kept for later as a velocity is. Testing body_ first
  // also keeps such a call from using up the single warning.
  if (!body_ || Refuse("force", Finite(force))) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!body_ || Refuse("force", Finite(force) && Finite(worldPoint))) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || Refuse("torque", std::isfinite(torque))) return;
  // Example: an impulse of 90 becomes 1.5708; with an inertia of 2 the body gains 0.7854 radians
  // per second, which angularVelocity() reports as 45 degrees.
  float radians = AngleFromHeading(torque);  // Box2D turns in radians
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(radians, true);
  else
    body_->ApplyTorque(radians, true);
}

void Rigidbody2D::Sleep() {
  // Box2D also clears the velocities and pending forces of a body put to sleep, so waking it does
  // not resume the motion.
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

float Rigidbody2D::inertia() const {
  // Box2D reports inertia about the body's origin, so the share due to the centre's offset is
  // taken off. Example: 1.5 with mass 2 and a centre 0.5 away leaves 1.5 - 2 x 0.25 = 1.
  return body_ ? body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared() : 0.0f;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : TransformPose().position;
}

// ---------------------------------------------------------------- life

void Rigidbody2D::OnEnable() {
  inWorld_ = true;
  CreateBody();
}

void Rigidbody2D::OnDisable() {
  // Cleared before DestroyBody, so that whatever reads the flag while the colliders look for
  // another body finds this one gone.
  inWorld_ = false;
  DestroyBody();
}

void Rigidbody2D::OnDestroy() {
  inWorld_ = false;
  // Does nothing when OnDisable has already removed the body.
  DestroyBody();
}

physics::Pose Rigidbody2D::TransformPose() const {
  const Transform& t = transform();
  return {t.position().xy(), t.rotation()};
}

void Rigidbody2D::CreateBody() {
  if (body_) return;
  physics_ = &Physics2D::Of(world());
  b2World& b2 = physics_->box2d();
  // Box2D does not allow bodies to be created while it is stepping.
  if (b2.IsLocked()) {
    Log::Error("Rigidbody2D on \"" + name() + "\" was switched on inside a physics callback; it has no body");
    return;
  }
  physics::Pose written = TransformPose();
  // The body then starts at the origin with heading 0, and so does the recorded pose. Teleport
  // sees a difference from the transform and moves the body once the transform holds numbers
  // again.
  if (Refuse("transform pose", Finite(written))) written = {};
  b2BodyDef def;
  def.type = BodyTypeOf(type_);
  def.position = ToB2(written.position);
  def.angle = AngleFromHeading(written.heading);
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = AngleFromHeading(angularVelocity_);
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.bullet = isBullet_;
  def.gravityScale = gravityScale_;
  body_ = b2.CreateBody(&def);
  // Registered with the same pose the body was made at, so the first Teleport finds nothing to do
  // unless the transform moves in between.
  physics_->AddBody(this, written);
  // Colliders here and below whose nearest body this is move onto it.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>())
    if (c->WantsFixtures() && c->FindOwner() == this && c->rigidbody_ != this) c->Reattach();
  // Comes after the colliders have moved over, because centre and inertia are worked out from the
  // fixtures now on the body.
  ApplyMass();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  if (physics_->box2d().IsLocked()) {
    // Cannot happen from game code: components never run inside a step.
    Log::Error("Rigidbody2D on \"" + name() + "\" was switched off inside a physics callback");
    return;
  }
  // Keep what the body was doing, for a later OnEnable.
  velocity_ = FromB2(body_->GetLinearVelocity());
  angularVelocity_ = HeadingFromAngle(body_->GetAngularVelocity());
  std::vector<Collider2D*> riders;
  // The loops walk a list of their own, so changes to colliders_ during Detach and Attach cannot
  // disturb them.
  riders.swap(colliders_);
  for (Collider2D* c : riders) {
    c->rigidbody_ = nullptr;  // no mass updates on a body that is going
    c->Detach();
  }
  // Box2D destroys any fixtures still on a body along with it, so the colliders have to let go
  // first.
  physics_->box2d().DestroyBody(body_);
  body_ = nullptr;
  // A velocity saved for this body must not be put back on a later one.
  movingLinear_ = movingAngular_ = false;
  physics_->RemoveBody(this);
  // The colliders that stay go to the next body up, or to static bodies of their own.
  for (Collider2D* c : riders)
    if (c->WantsFixtures()) c->Attach(false);
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The spread of mass over the shapes: by density, or evenly by area when no shape has one.
  bool anyDensity = false;
  // Example: shapes of area 1 and 3 with no density count as masses 1 and 3. Give the first a
  // density of 2 and it alone decides the spread; the other adds nothing.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) anyDensity |= f->GetDensity() > 0;
  float total = 0, inertia = 0;
  b2Vec2 moment(0, 0);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    float density = anyDensity ? f->GetDensity() : 1.0f;
    if (density <= 0) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, density);
    total += md.mass;
    // Sums centres weighted by mass: mass 1 at x = 0 and mass 3 at x = 2 give 6, and 6 / 4 puts
    // the common centre at 1.5.
    moment += md.mass * md.center;
    inertia += md.I;  // about the body origin
  }
  b2MassData data;
  data.mass = mass_;
  if (total > 0) {
    data.center = (1.0f / total) * moment;
    // Inertia grows in proportion to mass: 6 at a total of 4 becomes 3 for a mass_ of 2. It stays
    // about the body origin, which is what SetMassData expects.
    data.I = inertia * (mass_ / total);
  } else {
    data.center.SetZero();
    data.I = 0;  // no shapes: turns only when told to
  }
  body_->SetMassData(&data);
}

// ---------------------------------------------------------------- stepping

physics::Pose& Rigidbody2D::written() { return physics_->bodies_[index_].written; }

void Rigidbody2D::Teleport(Physics2D::BodySlot& slot) {
  const Transform& t = *slot.transform;
  physics::Pose now{t.position().xy(), t.rotation()};
  // Exact comparison is enough, since written was stored from the same kind of reading. NaN never
  // equals anything, so a broken pose gets as far as Refuse and the body stays where it was.
  if (now == slot.written || slot.rigidbody->Refuse("transform pose", Finite(now))) return;
  slot.body->SetTransform(ToB2(now.position), AngleFromHeading(now.heading));
  slot.body->SetAwake(true);
  slot.written = now;
}

void Rigidbody2D::PrepareMove(float dt) {
  if (!moveTo_ && !rotateTo_) return;
  bool dynamic = body_->GetType() == b2_dynamicBody;
  if (moveTo_) {
    savedVelocity_ = body_->GetLinearVelocity();
    movingLinear_ = true;
    // Example: 0.1 m to go with dt 0.02 needs 5 m/s. With a damping of 0.5 a dynamic body is given
    // 5 x 1.01 = 5.05, which Box2D divides by 1.01 again.
    b2Vec2 v = (1.0f / dt) * (ToB2(*moveTo_) - body_->GetPosition());
    // A dynamic body's velocity is damped before it moves; ask for that much more.
    if (dynamic) v *= 1.0f + dt * body_->GetLinearDamping();
    body_->SetLinearVelocity(v);
    moveTo_.reset();
  }
  if (rotateTo_) {
    savedAngularVelocity_ = body_->GetAngularVelocity();
    movingAngular_ = true;
    // Headings are taken as they are, without wrapping: from 350, a target of 370 turns 20 degrees
    // forward and a target of 10 turns 340 back.
    float w = (AngleFromHeading(*rotateTo_) - body_->GetAngle()) / dt;
    if (dynamic) w *= 1.0f + dt * body_->GetAngularDamping();
    body_->SetAngularVelocity(w);
    rotateTo_.reset();
  }
  // A target at the current pose gives zero velocity, which does not wake a body by itself.
  body_->SetAwake(true);
}

void Rigidbody2D::AfterStep(Physics2D::BodySlot& slot) {
  b2Body* body = slot.body;
  if (slot.moves) {
    Rigidbody2D& rb = *slot.rigidbody;
    // Done before the sleep check below, so a body that fell asleep gets its velocity back too.
    // Changes that collisions made to the borrowed velocity are discarded.
    if (rb.movingLinear_) body->SetLinearVelocity(rb.savedVelocity_);
    if (rb.movingAngular_) body->SetAngularVelocity(rb.savedAngularVelocity_);
    rb.movingLinear_ = rb.movingAngular_ = false;
    // PrepareMove cleared the targets it used, so one found here was set since then and is still
    // to be carried out.
    slot.moves = rb.moveTo_ || rb.rotateTo_;
  }
  if (!body->IsAwake()) return;  // asleep (or static): nothing moved
  physics::Pose pose{FromB2(body->GetPosition()), HeadingFromAngle(body->GetAngle())};
  if (pose == slot.written) return;
  Transform& t = *slot.transform;
  // Without a parent, local and world pose are the same, so the fields can be written directly and
  // read back exactly as pose.
  if (!t.parent()) {
    t.localPosition.x = pose.position.x;
    t.localPosition.y = pose.position.y;
    t.localRotation = pose.heading;
    slot.written = pose;
    return;
  }
  t.SetPosition({pose.position.x, pose.position.y, t.position().z});
  t.SetRotation(pose.heading);
  slot.written = {t.position().xy(), t.rotation()};  // as the transform reads it back through its parents
}

}  // namespace halvion
