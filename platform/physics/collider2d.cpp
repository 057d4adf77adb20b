/*
 * Turns collider settings into Box2D fixtures and keeps them in step with the transform. Attach
 * picks a body, has the subclass build its shapes in that body's frame and makes one fixture per
 * finite shape; Detach undoes this, and both refuse to touch fixtures while the Box2D world is
 * locked. A set body_ means attached, and pending_ means waiting for a body. Setters either edit
 * the live fixtures or detach and attach again. NeedsRefit compares the transform with what
 * RememberBuild stored at the last build.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

using physics::AngleFromHeading;
using physics::ToB2;

namespace physics {
// Goes through world space: out by the collider's full transform, then into the body's pose, which
// carries only position and heading, so the object's scale ends up in the shape itself.
Vector2 ShapeFrame::ToBody(Vector2 local) const {
  return ToLocal(body_, collider_.TransformPoint({local.x, local.y, 0}).xy());
}

float ShapeFrame::LengthScale() const {
  Vector3 s = collider_.lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace physics

namespace {
physics::Pose PoseOf(const Transform& t) { return {t.position().xy(), t.rotation()}; }
}  // namespace

Collider2D::~Collider2D() {
  // The world calls OnDestroy first; this only covers a component that never got there.
  if (body_ || pending_) Detach();
}

// ---------------------------------------------------------------- fields

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Switching a live fixture would turn a touching contact into a trigger with neither an
  // exit nor an enter; new fixtures end the old contact and start a new one.
  if (body_) Reattach();
}

void Collider2D::SetDensity(float density) {
  density_ = std::max(0.0f, density);
  for (b2Fixture* f : fixtures_) f->SetDensity(density_);
  // Density feeds the body's mass, so the owner applies its mass again; friction and bounciness
  // need no such step.
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::SetFriction(float friction) {
  friction_ = std::max(0.0f, friction);
  for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = std::max(0.0f, bounciness);
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

void Collider2D::ShapeChanged() {
  if (body_) Refit();
}

void Collider2D::Refit() {
  if (!physics_) return Reattach();
  physics::ContactQueue& queue = physics_->contacts_;
  // Ends reported while the old fixtures go are held back, and a later begin for the same pair
  // cancels its held end. Holding stops before Attach.
  queue.HoldEnds(this);
  Detach();
  queue.StopHolding();
  Attach(false);
}

void Collider2D::WarnShape(const std::string& problem) {
  // One flag covers every kind of problem, so after the first warning later ones stay silent, even
  // about something else.
  if (warned_) return;
  warned_ = true;
  Log::Warning("collider on \"" + name() + "\" " + problem);
}

// ---------------------------------------------------------------- life

void Collider2D::Awake() { layer_ = gameObject().layer(); }

void Collider2D::OnEnable() {
  inWorld_ = true;
  layer_ = gameObject().layer();
  Attach(true);
}

void Collider2D::OnDisable() {
  inWorld_ = false;
  Detach();
}

void Collider2D::OnDestroy() {
  inWorld_ = false;
  // Does nothing more if OnDisable already detached, as body_ is null and pending_ false by then.
  Detach();
}

void Collider2D::OnLayerChanged() {
  layer_ = gameObject().layer();
  // Setting the filter data makes Box2D ask the contact filter again for every pair of these
  // fixtures.
  for (b2Fixture* f : fixtures_) f->SetFilterData(physics::LayerFilterData(layer_));
}

bool Collider2D::WantsFixtures() const { return inWorld_ && alive() && isActiveAndEnabled(); }

Rigidbody2D* Collider2D::FindOwner() const {
  // Starts at the collider's own object and passes over bodies that are switched off, so a
  // disabled body here lets one on a parent take over.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
      if (rb->alive() && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider2D::Attach(bool mayWait) {
  if (body_ || !WantsFixtures()) return;
  physics_ = &Physics2D::Of(world());
  b2World& b2 = physics_->box2d();
  if (b2.IsLocked()) {
    Log::Error("collider on \"" + name() + "\" was switched on inside a physics callback; it has no shape");
    return;
  }
  Rigidbody2D* owner = FindOwner();
  if (owner && !owner->body_) {
    // Its body comes with its own OnEnable (a collider listed before the body on an object).
    if (mayWait && !owner->inWorld_) {
      if (!pending_) physics_->AddPending(this);
      pending_ = true;
      return;
    }
    // The owner has no body and waiting is not an option, so the collider goes on a static body of
    // its own.
    owner = nullptr;
  }
  if (pending_) {
    physics_->RemovePending(this);
    pending_ = false;
  }
  physics::Pose bodyPose;
  if (owner) {
    rigidbody_ = owner;
    body_ = owner->body_;
    owner->colliders_.push_back(this);
    bodyPose = owner->TransformPose();
  } else {
    bodyPose = PoseOf(transform());
    if (!physics::Finite(bodyPose)) {
      WarnShape("has a position that is not a number; placed at the origin");
      bodyPose = {};
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(bodyPose.position);
    def.angle = AngleFromHeading(bodyPose.heading);
    body_ = b2.CreateBody(&def);
    ownBody_ = true;
    ownPose_ = bodyPose;
  }
  // Comes after rigidbody_ is set, because the chain is recorded only up to that body's object.
  RememberBuild();
  std::vector<physics::ShapeSpec>& specs = builtShapes_;
  specs.clear();
  BuildShapes(physics::ShapeFrame(transform(), bodyPose), specs);
  for (const auto& shape : specs) {
    bool finite = shape.circle ? physics::Finite(shape.center) && std::isfinite(shape.radius)
                               : std::all_of(shape.points.begin(), shape.points.end(),
                                             [](Vector2 p) { return physics::Finite(p); });
    if (!finite) {
      WarnShape("has a shape that is not a number; left out");
      continue;
    }
    // Both must outlive the CreateFixture call below, as def.shape only points at one of them;
    // Box2D then keeps its own copy.
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (shape.circle) {
      circle.m_p = ToB2(shape.center);
      circle.m_radius = shape.radius;
      def.shape = &circle;
    } else {
      std::vector<b2Vec2> points;
      for (Vector2 p : shape.points) points.push_back(ToB2(p));
      polygon.Set(points.data(), static_cast<int32>(points.size()));
      def.shape = &polygon;
    }
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Contact callbacks find their collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = physics::LayerFilterData(layer_);
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  physics_->AddCollider(this);
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Detach() {
  if (pending_) {
    physics_->RemovePending(this);
    pending_ = false;
  }
  if (!body_) return;
  b2World& b2 = physics_->box2d();
  if (b2.IsLocked()) {
    Log::Error("collider on \"" + name() + "\" was switched off inside a physics callback");
    return;
  }
  // Box2D reports the end of this collider's contacts from inside these calls; the queue
  // copies what it needs while the collider still exists.
  if (ownBody_)
    b2.DestroyBody(body_);
  else
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
  body_ = nullptr;
  ownBody_ = false;
  physics_->RemoveCollider(this);
  // Cleared only now: recording the ended contacts above reads attachedRigidbody() to note which
  // body was involved.
  if (Rigidbody2D* rb = rigidbody_) {
    rigidbody_ = nullptr;
    rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), this),
                         rb->colliders_.end());
    rb->ApplyMass();
  }
}

// ---------------------------------------------------------------- refits

void Collider2D::RememberBuild() {
  const Transform& t = transform();
  builtParent_ = t.parent();
  builtScale_ = t.lossyScale();
  builtChain_.clear();
  if (!rigidbody_) return;
  // Stays empty when the body is on this object. With the body two parents up it holds two
  // entries, this object's and its parent's.
  for (const Transform* c = &t; c && c != &rigidbody_->transform(); c = c->parent())
    builtChain_.push_back({c->localPosition, c->localRotation, c->localScale});
}

// Requires rigidbody_, which NeedsRefit tests first.
bool Collider2D::ChainChanged() const {
  size_t i = 0;
  for (const Transform* c = &transform(); c && c != &rigidbody_->transform(); c = c->parent(), ++i)
    if (i >= builtChain_.size() ||
        !(builtChain_[i] == LocalKey{c->localPosition, c->localRotation, c->localScale}))
      return true;
  // A chain that is now shorter can match on each entry it still has, so the count is compared
  // too.
  return i != builtChain_.size();
}

// Besides answering, it moves a static body along with its transform, and stores the new scale and
// chain when the shapes came out equal, so the next check need not build them again. Flipping a
// circle with no offset, on its body's own object, from scale (1, 1) to (-1, 1) keeps centre and
// radius, so the answer is false.
bool Collider2D::NeedsRefit() {
  const Transform& t = transform();
  bool onOwnObject = rigidbody_ && &rigidbody_->gameObject() == &gameObject();
  // A new parent may mean a different body.
  if (!onOwnObject && t.parent() != builtParent_) return true;
  bool changed = t.lossyScale() != builtScale_ || (!onOwnObject && rigidbody_ && ChainChanged());
  // A change that leaves every shape as it was (a circle whose picture flips) keeps the fixtures.
  if (changed && !SameShapesNow()) return true;
  if (changed) {
    RememberBuild();
    physics_->ColliderRebuilt(this);
  }
  if (ownBody_) TeleportOwnBody();
  return false;
}

physics::Pose Collider2D::BodyPose() const {
  if (rigidbody_) return rigidbody_->TransformPose();
  physics::Pose pose = PoseOf(transform());
  // Falls back to the origin as Attach does, so shapes are compared in the same frame they were
  // built in.
  return physics::Finite(pose) ? pose : physics::Pose{};
}

bool Collider2D::SameShapesNow() {
  shapesNow_.clear();
  BuildShapes(physics::ShapeFrame(transform(), BodyPose()), shapesNow_);
  return shapesNow_ == builtShapes_;
}

void Collider2D::TeleportOwnBody() {
  physics::Pose now = PoseOf(transform());
  // A pose that is not a number leaves the body where it was last put.
  if (now == ownPose_ || !physics::Finite(now)) return;
  body_->SetTransform(ToB2(now.position), AngleFromHeading(now.heading));
  ownPose_ = now;
}

}  // namespace halvion
