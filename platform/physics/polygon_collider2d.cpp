/*
 * Turns an outline into convex polygon shapes in the body's frame, and asks for new shapes only
 * when the points really differ.
 */
#include "platform/physics/polygon_collider2d.h"

namespace halvion {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) {
  physics::Outline outline;
  outline.reserve(points_.size());
  for (Vector2 p : points_) outline.push_back(frame.ToBody(p + offset()));
  std::string problem;
  for (auto& piece : physics::SplitIntoConvex(outline, &problem)) {
    physics::ShapeSpec shape;
    shape.circle = false;
    shape.points = std::move(piece);
    out.push_back(std::move(shape));
  }
  // Pieces may already be in out: parts too thin are left out with a warning while the others
  // still collide.
  if (!problem.empty()) WarnShape("has an outline that " + problem);
}

}  // namespace halvion
