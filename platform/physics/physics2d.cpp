/*
 * Runs a Box2D world in step with the scene: each step refits changed colliders, teleports moved
 * bodies, simulates, writes poses back and then delivers contacts. Components sit in slot arrays
 * and keep their slot number in index_, which swap-removal updates, so slot order is not stable.
 * Contacts go from Box2D's callbacks through contacts_ to delivering_, and handlers run only once
 * Box2D has finished stepping.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/physics/box2d_timer.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace halvion {

using physics::ToB2;

// contacts_ refers to matrix_ and box2d_ points to contacts_, so the members must stay declared in
// that order: box2d_ is then destroyed first, while its listener and filter still exist.
Physics2D::Physics2D(World& world) : world_(world), contacts_(matrix_), box2d_(b2Vec2(0, 0)) {
  box2d_.SetContactListener(&contacts_);
  box2d_.SetContactFilter(&contacts_);
  // A function-local static, so the timer is bound once per process, by the first Physics2D made.
  static const bool quietTimer = physics::BindQuietBox2DTimer();
  (void)quietTimer;
  if (Resources* resources = world.resources()) {
    try {
      matrix_.Load(resources->Settings("physics"), "settings/physics.json");
    } catch (const ContentError& e) {
      Log::Error(std::string(e.what()) + "; every layer collides with every other");
    }
  }
}

Physics2D::~Physics2D() {
  // The world removes its objects before its systems; anything left loses its Box2D parts
  // with the b2World.
  for (BodySlot& slot : bodies_) {
    Rigidbody2D* rb = slot.rigidbody;
    // Components left over must not keep pointers into the b2World, which is freed after this
    // body.
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (ColliderSlot& slot : colliders_) {
    Collider2D* c = slot.collider;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->fixtures_.clear();
  }
  for (Collider2D* c : pending_) c->pending_ = false;
}

Physics2D& Physics2D::Of(World& world) {
  if (Physics2D* p = world.GetSystem<Physics2D>()) return *p;
  return world.AddSystem<Physics2D>(world);
}

Physics2D* Physics2D::Find(const World& world) { return world.GetSystem<Physics2D>(); }

// ---------------------------------------------------------------- layers

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (matrix_.Ignores(layerA, layerB) == ignore) return;
  matrix_.SetIgnore(layerA, layerB, ignore);
  RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return matrix_.Ignores(layerA, layerB);
}

void Physics2D::RefilterAll() {
  // Refilter flags a fixture's contacts for another check and touches its proxies, so the next
  // step drops pairs now ignored and finds pairs now allowed.
  for (b2Body* b = box2d_.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---------------------------------------------------------------- bookkeeping

// Swap-remove through the index each component keeps of its place.
void Physics2D::AddBody(Rigidbody2D* body, physics::Pose written) {
  body->index_ = bodies_.size();
  bodies_.push_back({body, body->body_, &body->transform(), written, body->moveTo_ || body->rotateTo_});
}
void Physics2D::RemoveBody(Rigidbody2D* body) {
  size_t i = body->index_;
  // A stale index_ lies past the end or at another body's slot; nothing is removed then, so a
  // second call does no harm.
  if (i >= bodies_.size() || bodies_[i].rigidbody != body) return;
  // Removing slot 1 of 4 moves slot 3 into its place and sets that body's index_ to 1.
  bodies_[i] = bodies_.back();
  bodies_[i].rigidbody->index_ = i;
  bodies_.pop_back();
}
void Physics2D::AddCollider(Collider2D* collider) {
  collider->index_ = colliders_.size();
  colliders_.push_back({collider, &collider->transform(), {}, false});
  ColliderRebuilt(collider);
}
void Physics2D::RemoveCollider(Collider2D* collider) {
  size_t i = collider->index_;
  if (i >= colliders_.size() || colliders_[i].collider != collider) return;
  colliders_[i] = colliders_.back();
  colliders_[i].collider->index_ = i;
  colliders_.pop_back();
}
void Physics2D::ColliderRebuilt(Collider2D* collider) {
  size_t i = collider->index_;
  if (i >= colliders_.size() || colliders_[i].collider != collider) return;
  ColliderSlot& slot = colliders_[i];
  slot.builtScale = collider->builtScale_;
  slot.plain = collider->rigidbody_ && !collider->ownBody_ &&
               &collider->rigidbody_->gameObject() == &collider->gameObject();
}
void Physics2D::AddPending(Collider2D* collider) { pending_.push_back(collider); }
void Physics2D::RemovePending(Collider2D* collider) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), collider), pending_.end());
}

void Physics2D::FlushPending() {
  while (!pending_.empty()) {
    Collider2D* c = pending_.back();
    // Taken off the list and unflagged before Attach; the loop holds no iterator across that call.
    pending_.pop_back();
    c->pending_ = false;
    c->Attach(false);
  }
}

// ---------------------------------------------------------------- stepping

void Physics2D::FixedStep(World&, float fixedDeltaTime) { Step(fixedDeltaTime); }

void Physics2D::RefitChanged() {
  FlushPending();
  refit_.clear();
  for (const ColliderSlot& slot : colliders_) {
    // What NeedsRefit finds for a plain collider whose scale stayed, without reading it.
    if (slot.plain && slot.transform->lossyScale() == slot.builtScale) continue;
    if (slot.collider->NeedsRefit()) refit_.push_back(slot.collider);
  }
  // Reattaching changes the list walked above, hence the second pass.
  for (Collider2D* c : refit_) c->Refit();
}

void Physics2D::SyncTransforms() {
  RefitChanged();
  for (BodySlot& slot : bodies_) Rigidbody2D::Teleport(slot);
}

void Physics2D::Step(float dt) {
  if (dt <= 0) return;
  RefitChanged();
  // A body's teleport and the move asked of it (MovePosition, MoveRotation) touch that body
  // alone: one pass does both.
  for (BodySlot& slot : bodies_) {
    Rigidbody2D::Teleport(slot);
    if (slot.moves) slot.rigidbody->PrepareMove(dt);
  }

  box2d_.SetGravity(ToB2(gravity));
  box2d_.Step(dt, kVelocityIterations, kPositionIterations);
  // Must follow the step: only then are the begins known that can cancel held ends.
  contacts_.ReleaseHeld();

  // Poses go back first, so contact handlers read the transforms as they are after the step.
  for (BodySlot& slot : bodies_) Rigidbody2D::AfterStep(slot);
  // The swap leaves the queue empty, so contacts caused by a handler wait there instead of growing
  // the list being delivered.
  contacts_.TakeAll(delivering_);
  physics::DeliverContacts(world_, delivering_);
}

}  // namespace halvion
