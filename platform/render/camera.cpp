/*
 * Finds and orders the cameras of the current world and answers size and coordinate questions
 * about one camera. The viewport, world and screen conversions build a fresh CameraView from the
 * camera's present fields and transform, so nothing is cached here and a change shows in the next
 * call. The top-left conversions skip the view, since they need just the frame height.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera_effect.h"
#include "platform/render/camera_view.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace halvion {

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // Nearly always the first tagged object holds it: no walk over every object for the rest.
  if (GameObject* first = world->FindWithTag("MainCamera"))
    for (Camera* cam : first->GetComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  // Reached when the first tagged object has no enabled camera, for instance a switched-off one;
  // another object with the tag may still hold one.
  for (GameObject* object : world->FindGameObjectsWithTag("MainCamera"))
    for (Camera* cam : object->GetComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* world = World::Current();
  if (!world) return {};
  std::vector<Camera*> cams = world->FindObjectsOfType<Camera>();
  // A stable sort, so cameras of equal depth stay in the order the world returned them.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

int Camera::screenWidth() const {
  if (auto* r = world().GetSystem<Renderer>()) return r->width();
  return Screen::kDefaultWidth;
}

int Camera::screenHeight() const {
  if (auto* r = world().GetSystem<Renderer>()) return r->height();
  return Screen::kDefaultHeight;
}

SDL_Rect Camera::frameRect() const {
  CameraView v = CameraView::Of(*this);
  int sw = screenWidth(), sh = screenHeight();
  // Edges are rounded and clamped and the size is their difference, so it can't go negative; a
  // viewport narrower than a pixel may come out 0 wide.
  int x0 = std::clamp(static_cast<int>(std::lround(v.x0)), 0, sw);
  int x1 = std::clamp(static_cast<int>(std::lround(v.x0 + v.width)), 0, sw);
  int yBottom = std::clamp(static_cast<int>(std::lround(v.y0)), 0, sh);
  int yTop = std::clamp(static_cast<int>(std::lround(v.y0 + v.height)), 0, sh);
  // Flips y: on a 544-pixel-high frame, a viewport covering the upper half has yBottom 272 and
  // yTop 544, giving y 0 and height 272.
  return SDL_Rect{x0, sh - yTop, x1 - x0, yTop - yBottom};
}

float Camera::pixelWidth() const { return CameraView::Of(*this).width; }
float Camera::pixelHeight() const { return CameraView::Of(*this).height; }
float Camera::aspect() const {
  CameraView v = CameraView::Of(*this);
  return v.width / v.height;
}
float Camera::pixelsPerUnit() const { return CameraView::Of(*this).pixelsPerUnit; }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return CameraView::Of(*this).WorldToViewport(world);
}
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return CameraView::Of(*this).ViewportToWorld(viewport);
}
Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return CameraView::Of(*this).ViewportToScreen(viewport);
}
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return CameraView::Of(*this).ScreenToViewport(screen);
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // One view serves both steps, so it is built once.
  CameraView v = CameraView::Of(*this);
  return v.ViewportToScreen(v.WorldToViewport(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  CameraView v = CameraView::Of(*this);
  return v.ViewportToWorld(v.ScreenToViewport(screen));
}
Vector3 Camera::TopLeftToScreenPoint(Vector3 topLeft) const {
  // Uses the frame's height, not the viewport's: 100 on a 544-pixel frame gives 444.
  return {topLeft.x, static_cast<float>(screenHeight()) - topLeft.y, topLeft.z};
}
Vector3 Camera::ScreenToTopLeftPoint(Vector3 screen) const {
  return {screen.x, static_cast<float>(screenHeight()) - screen.y, screen.z};
}

std::vector<CameraEffect*> Camera::effects() const {
  std::vector<CameraEffect*> out;
  for (CameraEffect* e : gameObject().GetComponents<CameraEffect>())
    if (e->isActiveAndEnabled()) out.push_back(e);
  std::stable_sort(out.begin(), out.end(), [](const CameraEffect* a, const CameraEffect* b) {
    return a->effectOrder < b->effectOrder;
  });
  return out;
}

}  // namespace halvion
