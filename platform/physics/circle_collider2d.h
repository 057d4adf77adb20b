#pragma once
// A round collider: every craft is one.
#include "platform/physics/collider2d.h"

namespace halvion {

class CircleCollider2D : public Collider2D {
 public:
  // In the object's units; grows with the larger side of the lossy scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace halvion
