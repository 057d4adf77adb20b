#pragma once
// An axis-aligned box in world units.
#include "platform/math.h"

namespace halvion {

struct Bounds {
  Vector3 min, max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  Vector3 extents() const { return size() * 0.5f; }
  // Lower edges inside, upper edges outside (x and y only).
  bool Contains2D(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  // The smallest box holding these points.
  static Bounds Around(const Vector3* points, int count);
};

inline Bounds Bounds::Around(const Vector3* points, int count) {
  Bounds b{points[0], points[0]};
  for (int i = 1; i < count; ++i) {
    b.min = {std::min(b.min.x, points[i].x), std::min(b.min.y, points[i].y), std::min(b.min.z, points[i].z)};
    b.max = {std::max(b.max.x, points[i].x), std::max(b.max.y, points[i].y), std::max(b.max.z, points[i].z)};
  }
  return b;
}

}  // namespace halvion
