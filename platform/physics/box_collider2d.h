#pragma once
// A rectangle collider, optionally turned within its object.
#include "platform/physics/collider2d.h"

namespace halvion {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  // Degrees counter-clockwise about the box's centre, on top of the object's heading.
  float angle() const { return angle_; }
  void SetAngle(float degrees);

 protected:
  void BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) override;

 private:
  Vector2 size_{1, 1};
  float angle_ = 0;
};

}  // namespace halvion
