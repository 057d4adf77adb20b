#pragma once
// What a component learns about a contact or trigger: delivered after the physics step.
#include <array>
#include <string>

#include "platform/math.h"
#include "platform/scene/ref.h"

namespace halvion {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // from the other body toward this one
};

struct Collision2D {
  Ref<GameObject> gameObject;     // the other object
  Ref<Collider2D> collider;       // the other collider
  Ref<Collider2D> otherCollider;  // this object's own collider in the contact
  Ref<Rigidbody2D> rigidbody;     // the other body, may be null for static colliders
  std::string tag;                // the other object's tag and name at the time of contact
  std::string name;
  Vector2 relativeVelocity;  // other body's velocity minus this body's
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
};

}  // namespace halvion
