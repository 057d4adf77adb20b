#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>

namespace halvion {
namespace {
// Samples per segment for the length table; enough that the speed stays even to well
// under a percent for the paths the game draws.
constexpr int kSamplesPerSegment = 32;
constexpr float kSamePoint = 1e-4f;
}  // namespace

TweenPath::TweenPath(const std::vector<Vector3>& points) {
  for (const Vector3& p : points)
    if (points_.empty() || Vector3::Distance(points_.back(), p) >= kSamePoint) points_.push_back(p);
  if (points_.empty()) points_.push_back({});

  samples_.push_back(points_.front());
  distances_.push_back(0);
  for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      // Each segment ends exactly on its point.
      Vector3 p = i == kSamplesPerSegment ? points_[segment + 1]
                                          : Curve(segment, static_cast<float>(i) / kSamplesPerSegment);
      length_ += Vector3::Distance(samples_.back(), p);
      samples_.push_back(p);
      distances_.push_back(length_);
    }
  }
}

Vector3 TweenPath::Curve(size_t segment, float u) const {
  size_t n = points_.size();
  Vector3 p1 = points_[segment];
  Vector3 p2 = points_[segment + 1];
  // The ends continue straight: a mirrored point before the first and after the last.
  Vector3 p0 = segment == 0 ? p1 * 2 - p2 : points_[segment - 1];
  Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2 - p1;
  // Centripetal knots (square root of the chord lengths): no loops or overshoot where the
  // points are unevenly spaced. Points are at least kSamePoint apart, so no knot repeats.
  auto knot = [](Vector3 a, Vector3 b) { return std::sqrt(Vector3::Distance(a, b)); };
  float t0 = 0;
  float t1 = t0 + knot(p0, p1);
  float t2 = t1 + knot(p1, p2);
  float t3 = t2 + knot(p2, p3);
  float t = t1 + (t2 - t1) * u;
  auto mix = [t](Vector3 a, Vector3 b, float ta, float tb) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  Vector3 a1 = mix(p0, p1, t0, t1);
  Vector3 a2 = mix(p1, p2, t1, t2);
  Vector3 a3 = mix(p2, p3, t2, t3);
  Vector3 b1 = mix(a1, a2, t0, t2);
  Vector3 b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

Vector3 TweenPath::At(float fraction) const {
  if (samples_.size() == 1 || length_ <= 0) return samples_.front();
  if (fraction >= 1) return points_.back();
  float target = std::max(fraction, 0.0f) * length_;
  auto it = std::lower_bound(distances_.begin(), distances_.end(), target);
  if (it == distances_.begin()) return samples_.front();
  if (it == distances_.end()) return samples_.back();
  size_t i = static_cast<size_t>(it - distances_.begin());
  float span = distances_[i] - distances_[i - 1];
  float t = span > 0 ? (target - distances_[i - 1]) / span : 0;
  return Vector3::Lerp(samples_[i - 1], samples_[i], t);
}

}  // namespace halvion
