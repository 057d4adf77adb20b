#pragma once
// A collider along an outline of points (either winding, convex or not; no self-crossing).
// Box2D takes convex polygons of up to 8 corners, so other outlines become several fixtures.
#include <vector>

#include "platform/physics/collider2d.h"

namespace halvion {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace halvion
