/*
 * Builds one circle from a radius and an offset, made again through ShapeChanged when the radius
 * really changes.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>

namespace halvion {

void CircleCollider2D::SetRadius(float radius) {
  radius = std::max(0.0f, radius);
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) {
  // Radius 0.5 under a scale of (-2, 1) gives 1.
  float r = radius_ * frame.LengthScale();
  if (r <= 0) return;  // nothing to touch
  physics::ShapeSpec shape;
  shape.circle = true;
  shape.center = frame.ToBody(offset());
  shape.radius = r;
  out.push_back(shape);
}

}  // namespace halvion
