/*
 * Turns a size, an angle and an offset into one four-cornered polygon, which the base class makes
 * again when a setter really changes a value on an attached collider.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

namespace halvion {

void BoxCollider2D::SetSize(Vector2 size) {
  // Made positive before the comparison, so (-2, 1) equals a stored (2, 1) and rebuilds nothing.
  size = {std::fabs(size.x), std::fabs(size.y)};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetAngle(float degrees) {
  if (degrees == angle_) return;
  angle_ = degrees;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) {
  float r = angle_ * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  Vector2 half = size_ * 0.5f;
  physics::Outline corners;
  for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y},
                         Vector2{-half.x, half.y}}) {
    // Turned about the box's centre, then shifted by the offset: at 90 degrees, corner (-1, -0.5)
    // becomes (0.5, -1).
    Vector2 turned{corner.x * c - corner.y * s, corner.x * s + corner.y * c};
    corners.push_back(frame.ToBody(offset() + turned));
  }
  // The corners are in the body's frame now; a flat box (or a scale of 0) gives no shape.
  if (!physics::UsableByBox2D(corners)) {
    WarnShape("is a box too small or too flat to collide");
    return;
  }
  physics::ShapeSpec shape;
  shape.circle = false;
  shape.points = std::move(corners);
  out.push_back(std::move(shape));
}

}  // namespace halvion
