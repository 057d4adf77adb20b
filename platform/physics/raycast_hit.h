#pragma once
// One collider found by a ray or line cast.
#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace halvion {

class Collider2D;
class Rigidbody2D;

// Every layer, for the layerMask arguments of the queries.
inline constexpr int kAllLayers = -1;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;  // null for colliders without a body of their own
  Ref<GameObject> gameObject;  // the collider's object
  Vector2 point;               // where the ray enters; the start point when it starts inside
  Vector2 normal;              // surface normal at the point (against the ray when starting inside)
  float distance = 0;          // from the start point
  float fraction = 0;          // distance as a part of the whole line, 0..1
  // Something was hit and its collider still exists.
  explicit operator bool() const;
};

}  // namespace halvion
