#include "state/class_tool_vectors.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace halvion::ClassTool {
namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// The wrap loops below step one turn at a time. A value far outside the usual range (a body
// spun up by a bad physics step) would take millions of steps, or never end once a turn is
// below the float's resolution, so it is brought near first. Usual values are untouched.
float NearTurn(float d, float turn) { return std::fabs(d) <= 64 * turn ? d : std::fmod(d, turn); }
}  // namespace

Vector2 AddArrow(float rotation, float range) {
  float rad = rotation * kDegToRad;
  float s = std::sin(rad);
  float c = std::cos(rad);
  return {-s * range, c * range};
}

Vector3 AddArrow3d(float rotation, float range) {
  float rad = rotation * kDegToRad;
  float s = std::sin(rad);
  float c = std::cos(rad);
  return {-s * range, c * range, 0};
}

Vector3 AddArrowEx(float rotation, float range) {
  float rad = rotation * kDegToRad;
  float s = std::sin(rad);
  float c = std::cos(rad);
  return {s * range, 0, c * range};
}

float GetLength(Vector3 pos1, Vector3 pos2) {
  float dx = pos1.x - pos2.x;
  float dy = pos1.y - pos2.y;
  return std::sqrt(dx * dx + dy * dy);
}

float GetArrow(float x1, float y1, float x2, float y2) {
  float dy = y1 - y2;
  float divisor = dy == 0.0f ? 0.0001f : dy;
  float a = std::atan((x2 - x1) / divisor);
  return dy < 0.0f ? a + kPi : a;
}

float GetArrow(Vector3 pos1, Vector3 pos2) { return GetArrow(pos1.x, pos1.y, pos2.x, pos2.y); }
float GetArrow(Vector2 pos1, Vector2 pos2) { return GetArrow(pos1.x, pos1.y, pos2.x, pos2.y); }

float GetArrow360(Vector3 pos1, Vector3 pos2) { return GetArrow(pos1.x, pos1.z, pos2.x, pos2.z) * kRadToDeg; }

float Sabun(float r, float al) {
  float d = al - r;
  if (!std::isfinite(d)) return d;  // inf would never leave the loops; NaN passes through
  d = NearTurn(d, kTwoPi);
  while (d < -kPi) d += kTwoPi;
  while (d > kPi) d -= kTwoPi;
  return d;
}

float Sabun(float r, float al, float lm) {
  float d = Sabun(r, al);
  return std::max(std::min(d, lm), -lm);
}

float Sabun360(float r, float al) {
  float d = al - r;
  if (!std::isfinite(d)) return d;
  d = NearTurn(d, 360.0f);
  while (d < -180.0f) d += 360.0f;
  while (d > 180.0f) d -= 360.0f;
  return d;
}

bool CheckLook(float r, Vector3 pos1, Vector3 pos2, float lm) {
  float d = Sabun(r * kDegToRad, GetArrow(pos2, pos1));
  return -lm <= d && d <= lm;
}

float Homing(const Transform& target, const Transform& turning, float lm) {
  return FutureHoming(target, Vector3{}, turning, lm);
}

float FutureHoming(const Transform& target, Vector3 add, const Transform& turning, float lm) {
  float heading = turning.rotation() * kDegToRad;
  return Sabun(heading, GetArrow(target.position() + add, turning.position()), lm * kDegToRad) * kRadToDeg;
}

}  // namespace halvion::ClassTool
