#pragma once
// Conversions between the game's values and Box2D's.
// Box2D's body angle is radians counter-clockwise; the game's heading is degrees
// counter-clockwise with 0 facing +y. Both turn the same way from the same zero (a body's
// local +y is its forward), so heading degrees = angle x 57.29578.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/math.h"

namespace halvion::physics {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline float HeadingFromAngle(float radians) { return radians * Mathf::Rad2Deg; }
inline float AngleFromHeading(float degrees) { return degrees * Mathf::Deg2Rad; }

// A 2D pose as the transforms hold it: world position and heading in degrees.
struct Pose {
  Vector2 position;
  float heading = 0;
  bool operator==(const Pose&) const = default;
};

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(const Pose& p) { return Finite(p.position) && std::isfinite(p.heading); }

// `p` (world) seen from a frame at `frame`.
inline Vector2 ToLocal(const Pose& frame, Vector2 p) {
  float r = AngleFromHeading(frame.heading);
  float c = std::cos(r), s = std::sin(r);
  Vector2 d = p - frame.position;
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

}  // namespace halvion::physics
