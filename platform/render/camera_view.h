#pragma once
// The mapping of one camera between world units and frame pixels, worked out once per use.
#include "platform/math.h"

namespace halvion {

class Camera;

struct CameraView {
  float screenWidth = 0, screenHeight = 0;      // the whole frame in pixels
  float x0 = 0, y0 = 0, width = 1, height = 1;  // viewport in screen pixels (bottom-left origin)
  float pixelsPerUnit = 100;
  float cosRoll = 1, sinRoll = 0;
  Vector3 position;  // the camera's world position
  float orthographicSize = 1;

  static CameraView Of(const Camera& camera);

  Vector3 WorldToViewport(Vector3 world) const;
  Vector3 ViewportToWorld(Vector3 viewport) const;
  Vector3 ViewportToScreen(Vector3 viewport) const;
  Vector3 ScreenToViewport(Vector3 screen) const;
  // World point to frame pixel, top-left origin (what the drawing code wants).
  Vector2 WorldToFrame(Vector3 world) const {
    float dx = world.x - position.x, dy = world.y - position.y;
    float lx = cosRoll * dx + sinRoll * dy;
    float ly = -sinRoll * dx + cosRoll * dy;
    return {x0 + width * 0.5f + lx * pixelsPerUnit, screenHeight - (y0 + height * 0.5f + ly * pixelsPerUnit)};
  }
};

}  // namespace halvion
