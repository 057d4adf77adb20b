/*
 * Works out a camera's viewport, scale and roll once in Of, then converts points with those stored
 * numbers. Viewport coordinates are the middle step between world and screen. The view is a
 * snapshot: later changes to the camera don't reach it.
 */
#include "platform/render/camera_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace halvion {

CameraView CameraView::Of(const Camera& camera) {
  CameraView v;
  v.screenWidth = static_cast<float>(camera.screenWidth());
  v.screenHeight = static_cast<float>(camera.screenHeight());
  // A rect reaching outside 0..1 is cut to the frame, as the viewport can show no more.
  float rx = Mathf::Clamp01(camera.rect.x), ry = Mathf::Clamp01(camera.rect.y);
  // The size is limited to what remains past the origin: x 0.75 with width 0.5 leaves 0.25.
  float rw = Mathf::Clamp(camera.rect.width, 0, 1 - rx), rh = Mathf::Clamp(camera.rect.height, 0, 1 - ry);
  v.x0 = rx * v.screenWidth;
  v.y0 = ry * v.screenHeight;
  // The minimum keeps later divisions by width and height from hitting zero when the rect is
  // empty.
  v.width = std::max(rw * v.screenWidth, 1e-3f);
  v.height = std::max(rh * v.screenHeight, 1e-3f);
  v.orthographicSize = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
  // Height alone sets the scale: 544 pixels at size 2.72 give 100, a half-height viewport 50.
  v.pixelsPerUnit = v.height / (2 * v.orthographicSize);
  float roll = camera.transform().rotation() * Mathf::Deg2Rad;
  v.cosRoll = std::cos(roll);
  v.sinRoll = std::sin(roll);
  v.position = camera.transform().position();
  return v;
}

Vector3 CameraView::WorldToViewport(Vector3 world) const {
  float dx = world.x - position.x, dy = world.y - position.y;
  // Turns the offset back by the roll: at 90 degrees, a point one unit above the camera gives lx
  // 1, ly 0.
  float lx = cosRoll * dx + sinRoll * dy;
  float ly = -sinRoll * dx + cosRoll * dy;
  return {0.5f + lx * pixelsPerUnit / width, 0.5f + ly * pixelsPerUnit / height, world.z - position.z};
}

Vector3 CameraView::ViewportToWorld(Vector3 viewport) const {
  float lx = (viewport.x - 0.5f) * width / pixelsPerUnit;
  float ly = (viewport.y - 0.5f) * height / pixelsPerUnit;
  return {position.x + cosRoll * lx - sinRoll * ly, position.y + sinRoll * lx + cosRoll * ly,
          position.z + viewport.z};
}

Vector3 CameraView::ViewportToScreen(Vector3 viewport) const {
  return {x0 + viewport.x * width, y0 + viewport.y * height, viewport.z};
}

Vector3 CameraView::ScreenToViewport(Vector3 screen) const {
  return {(screen.x - x0) / width, (screen.y - y0) / height, screen.z};
}

}  // namespace halvion
