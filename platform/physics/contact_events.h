#pragma once
// Contacts as Box2D reports them during a step, queued and handed to the objects'
// components after it. Box2D forbids changing the world inside its callbacks (its asserts
// abort), so the callbacks only copy what the components will want to know.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/physics/layer_matrix.h"
#include "platform/scene/ref.h"

namespace halvion {
class World;
class Collider2D;
}  // namespace halvion

namespace halvion::physics {

// One side of a contact, copied at the moment Box2D reported it.
struct ContactSide {
  Handle collider;
  Handle rigidbody;  // generation 0 for a collider without a body of its own
  Vector2 velocity;  // the body's linear velocity
  std::string tag;
  std::string name;
};

struct ContactRecord {
  bool begin = true;     // BeginContact, else EndContact
  bool trigger = false;  // either fixture is a sensor
  ContactSide a, b;
  Vector2 normal;  // from a toward b
  Vector2 points[2];
  int pointCount = 0;  // 0 for triggers and for ends
};

// Listens to Box2D's contacts and decides which fixtures may touch (by layer).
class ContactQueue : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactQueue(const LayerMatrix& matrix) : matrix_(matrix) {}

  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  // Also called from DestroyFixture / DestroyBody; the colliders are still alive then.
  void EndContact(b2Contact* contact) override { Record(contact, false); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  size_t queued() const { return records_.size(); }

  // A refit takes a collider's fixtures off and makes new ones: Box2D ends the contacts they
  // had and begins them again on the next step, though nothing stopped touching. While
  // holding, the ends of `collider`'s contacts are held back; after the next step, a held end
  // whose pair began again is dropped with that begin, the others are queued (that overlap
  // did end with the new shape).
  void HoldEnds(const Collider2D* collider) { holding_ = collider; }
  void StopHolding() { holding_ = nullptr; }
  // Call after each Box2D step.
  void ReleaseHeld();
  size_t held() const { return held_.size(); }
  // Hands over everything queued so far.
  void TakeAll(std::vector<ContactRecord>& out) {
    out.clear();
    out.swap(records_);
  }

 private:
  void Record(b2Contact* contact, bool begin);
  // A held end of the same two colliders as this begin, dropped when found.
  bool TakeHeldEnd(b2Contact* contact);
  const LayerMatrix& matrix_;
  std::vector<ContactRecord> records_;
  const Collider2D* holding_ = nullptr;
  std::vector<ContactRecord> held_;  // ends held back by refits, until the next step's begins
};

// Calls OnCollisionEnter2D/Exit2D or OnTriggerEnter2D/Exit2D on both sides, in queue order.
// A side whose collider is gone is skipped with its event; an object that is destroyed
// during delivery hears nothing more. The records' tags and names are handed on (moved out).
void DeliverContacts(World& world, std::vector<ContactRecord>& records);

}  // namespace halvion::physics
