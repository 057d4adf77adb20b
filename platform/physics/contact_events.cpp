#include "platform/physics/contact_events.h"

#include <algorithm>
#include <utility>

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/collision.h"
#include "platform/scene/game_object.h"
#include "platform/scene/hook_guard.h"
#include "platform/scene/world.h"

namespace halvion::physics {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

void CopySide(ContactSide& side, b2Fixture* fixture) {
  Collider2D* c = ColliderOf(fixture);
  side.collider = c->handle();
  side.rigidbody = c->attachedRigidbody() ? c->attachedRigidbody()->handle() : Handle{};
  side.velocity = FromB2(fixture->GetBody()->GetLinearVelocity());
  side.tag = c->gameObject().tag;
  side.name = c->gameObject().name;
}

template <class T>
T* Resolve(World& world, const Handle& h) {
  if (h.generation == 0) return nullptr;
  return static_cast<T*>(world.ResolveComponent(h));
}

// Calls the hook on the object's enabled components, stopping if the object is destroyed
// by one of them. Components added during the calls wait for the next contact.
void Tell(GameObject& object, const ContactRecord& r, const Collision2D& c) {
  if (object.destroyRequested() || !object.activeInHierarchy()) return;
  const auto& list = object.components();
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* target = list[i].get();
    if (target->destroyed() || !target->enabled() || !(target->hooks() & kContactHooks)) continue;
    const char* hook = r.trigger ? (r.begin ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                                 : (r.begin ? "OnCollisionEnter2D" : "OnCollisionExit2D");
    RunHook(*target, hook, [&] {
      if (r.trigger)
        r.begin ? target->OnTriggerEnter2D(c) : target->OnTriggerExit2D(c);
      else
        r.begin ? target->OnCollisionEnter2D(c) : target->OnCollisionExit2D(c);
    });
    if (object.destroyRequested() || !object.activeInHierarchy()) return;
  }
}

// Whether Tell would call anyone on the object: a component that hears contacts, switched on,
// on an object neither going nor inactive.
bool Hears(const GameObject& object) {
  if (object.destroyRequested() || !object.activeInHierarchy()) return false;
  for (const auto& component : object.components())
    if (!component->destroyed() && component->enabled() && (component->hooks() & kContactHooks)) return true;
  return false;
}

// What `self` learns about `other`. `normalToOther` points from self toward other. Each side's
// tag and name are told once, to the other side, so they are moved out of the record.
Collision2D Describe(World& world, const ContactRecord& r, const ContactSide& self, Collider2D* selfCollider,
                     ContactSide& other, Collider2D* otherCollider, Vector2 normalToOther) {
  Collision2D c;
  c.gameObject = &otherCollider->gameObject();
  c.collider = otherCollider;
  c.otherCollider = selfCollider;
  c.rigidbody = Resolve<Rigidbody2D>(world, other.rigidbody);
  c.tag = std::move(other.tag);
  c.name = std::move(other.name);
  c.relativeVelocity = other.velocity - self.velocity;
  c.contactCount = r.pointCount;
  for (int i = 0; i < r.pointCount; ++i) c.contacts[i] = {r.points[i], -normalToOther};
  return c;
}

void TellSide(World& world, const ContactRecord& r, Collider2D* self, const ContactSide& selfSide,
              Collider2D* other, ContactSide& otherSide, Vector2 normalToOther) {
  GameObject& object = self->gameObject();
  // The body's object hears about contacts of colliders on its children too.
  Rigidbody2D* rb = Resolve<Rigidbody2D>(world, selfSide.rigidbody);
  GameObject* bodyObject = rb && &rb->gameObject() != &object ? &rb->gameObject() : nullptr;
  // No one on this side to tell (a wall, a shot's trail): the description is not made.
  if (!Hears(object) && !(bodyObject && Hears(*bodyObject))) return;
  Collision2D c = Describe(world, r, selfSide, self, otherSide, other, normalToOther);
  Tell(object, r, c);
  // Looked up again: the hooks just called may have taken the body away.
  if (Rigidbody2D* body = Resolve<Rigidbody2D>(world, selfSide.rigidbody);
      body && &body->gameObject() != &object)
    Tell(body->gameObject(), r, c);
}

}  // namespace

bool ContactQueue::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return matrix_.Collides(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

bool ContactQueue::TakeHeldEnd(b2Contact* contact) {
  Handle a = ColliderOf(contact->GetFixtureA())->handle();
  Handle b = ColliderOf(contact->GetFixtureB())->handle();
  auto same = [&](const ContactRecord& r) {
    return (r.a.collider == a && r.b.collider == b) || (r.a.collider == b && r.b.collider == a);
  };
  auto it = std::find_if(held_.begin(), held_.end(), same);
  if (it == held_.end()) return false;
  held_.erase(it);
  return true;
}

void ContactQueue::ReleaseHeld() {
  records_.insert(records_.end(), held_.begin(), held_.end());
  held_.clear();
}

void ContactQueue::Record(b2Contact* contact, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  bool hold = !begin && holding_ && (ColliderOf(fa) == holding_ || ColliderOf(fb) == holding_);
  if (begin && !held_.empty() && TakeHeldEnd(contact)) return;
  ContactRecord& r = hold ? held_.emplace_back() : records_.emplace_back();
  r.begin = begin;
  r.trigger = fa->IsSensor() || fb->IsSensor();
  CopySide(r.a, fa);
  CopySide(r.b, fb);
  const b2Manifold* m = contact->GetManifold();
  if (!begin || r.trigger || m->pointCount == 0) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  r.normal = FromB2(wm.normal);
  r.pointCount = std::min(m->pointCount, 2);
  for (int i = 0; i < r.pointCount; ++i) r.points[i] = FromB2(wm.points[i]);
}

void DeliverContacts(World& world, std::vector<ContactRecord>& records) {
  for (ContactRecord& r : records) {
    // Either collider gone (destroyed since the step): the contact has no one to tell about.
    Collider2D* a = Resolve<Collider2D>(world, r.a.collider);
    Collider2D* b = Resolve<Collider2D>(world, r.b.collider);
    if (!a || !b) continue;
    TellSide(world, r, a, r.a, b, r.b, r.normal);
    // The first side may have destroyed components; look the second up again.
    a = Resolve<Collider2D>(world, r.a.collider);
    b = Resolve<Collider2D>(world, r.b.collider);
    if (!a || !b) continue;
    TellSide(world, r, b, r.b, a, r.a, -r.normal);
  }
}

}  // namespace halvion::physics
