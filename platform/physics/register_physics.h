#pragma once
// Lets content name the physics components:
//   {"type": "Rigidbody2D", "mass": 2, "drag": 1.5, "bodyType": "Kinematic"}
//   {"type": "CircleCollider2D", "radius": 0.32, "isTrigger": true}
namespace halvion {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace halvion
