#pragma once
// Heading and vector helpers shared by units, shots, homing weapons and the camera.
// A heading is degrees about z, counter-clockwise, 0 facing +y and 90 facing -x; its forward
// direction is (-sin h, cos h). Functions that say "radians" use the same convention.
// Everything is single precision, with the game's own factors 0.017453292 and 57.29578.
#include "platform/math.h"

namespace halvion {
class Transform;

namespace ClassTool {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// (-sin(rotation) * range, cos(rotation) * range): the forward vector of a heading in degrees.
Vector2 AddArrow(float rotation, float range);
// The same with z = 0.
Vector3 AddArrow3d(float rotation, float range);
// (sin(rotation) * range, 0, cos(rotation) * range), in the x-z plane.
Vector3 AddArrowEx(float rotation, float range);

// Distance in the x-y plane; z is ignored.
float GetLength(Vector3 pos1, Vector3 pos2);

// Heading in radians, in (-pi/2, 3pi/2), that makes a body at pos2 face pos1.
// Two points at the same height divide by 0.0001 instead of 0 (the same point gives 0).
float GetArrow(Vector3 pos1, Vector3 pos2);
float GetArrow(Vector2 pos1, Vector2 pos2);
float GetArrow(float x1, float y1, float x2, float y2);
// GetArrow in the x-z plane (z in place of y), in degrees.
float GetArrow360(Vector3 pos1, Vector3 pos2);

// al - r wrapped into [-pi, pi] (radians); exactly +-pi stays.
float Sabun(float r, float al);
// Sabun, then clamped to [-lm, lm].
float Sabun(float r, float al, float lm);
// al - r wrapped into [-180, 180] (degrees).
float Sabun360(float r, float al);

// True when pos2 lies within +-lm radians (ends included) of heading r (degrees) seen from pos1.
bool CheckLook(float r, Vector3 pos1, Vector3 pos2, float lm);

// The signed turn in degrees, limited to +-lm, that makes `turning` face `target`.
// The turning body's heading is its world heading, Transform::rotation(), which need not be
// wrapped: the difference is wrapped here.
float Homing(const Transform& target, const Transform& turning, float lm);
// Homing toward the target's position moved by `add` (a lead offset).
float FutureHoming(const Transform& target, Vector3 add, const Transform& turning, float lm);

}  // namespace ClassTool
}  // namespace halvion
