#pragma once
// A smooth path through a list of points for path tweens: a centripetal Catmull-Rom curve
// that passes through every point, with the ends extended straight so the curve starts and stops
// on the first and last point. Positions are looked up by the fraction of the path's
// length, so an object on it moves at constant speed however unevenly the points are spaced.
#include <vector>

#include "platform/math.h"

namespace halvion {

class TweenPath {
 public:
  // Points closer than a ten-thousandth of a unit to the previous one are dropped.
  explicit TweenPath(const std::vector<Vector3>& points);

  // The point at `fraction` of the length (clamped to 0..1).
  Vector3 At(float fraction) const;
  float length() const { return length_; }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  Vector3 Curve(size_t segment, float t) const;

  std::vector<Vector3> points_;
  // Samples along the curve and the length up to each.
  std::vector<Vector3> samples_;
  std::vector<float> distances_;
  float length_ = 0;
};

}  // namespace halvion
