#pragma once
// An orthographic 2D camera. It looks down the view axis from its transform's position,
// rolled by its transform's heading, and shows 2 × orthographicSize world units of height
// in its viewport. Coordinates:
//   world     units, x right, y up;
//   viewport  0..1 across the camera's rect, (0, 0) bottom-left;
//   screen    frame pixels, (0, 0) at the bottom-left corner of the frame, y up;
//   top-left  frame pixels, (0, 0) at the top-left corner, y down (the game's layout).
// z passes through every conversion as the distance in front of the camera.
#include <SDL.h>

#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"

namespace halvion {

class CameraEffect;

enum class CameraClearFlags {
  SolidColor = 0,  // fill the viewport with backgroundColor
  Depth = 1,       // keep what earlier cameras drew (an overlay camera)
  Nothing = 2,     // keep everything
};

// A viewport in 0..1 of the frame, from its bottom-left corner.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
 public:
  // Half the visible height in world units: 2.72 shows 100 pixels per unit on a 544-pixel frame.
  float orthographicSize = 2.72f;
  ViewportRect rect;
  // Cameras draw in ascending depth; equal depths keep creation order.
  float depth = -1;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Objects draw when the bit of their layer is set.
  unsigned cullingMask = 0xFFFFFFFFu;

  // The first enabled camera whose object is tagged "MainCamera" in the current world.
  static Camera* main();
  // Enabled cameras of the current world in drawing order.
  static std::vector<Camera*> allCameras();

  // The frame this camera draws into (its world's renderer, else the default frame size).
  int screenWidth() const;
  int screenHeight() const;
  // The viewport in frame pixels, top-left origin, clipped to the frame.
  SDL_Rect frameRect() const;
  // Viewport size in pixels (unclipped, from rect and the frame size).
  float pixelWidth() const;
  float pixelHeight() const;
  // Width over height of the viewport.
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The game's top-left pixels and screen pixels differ only in the direction of y.
  Vector3 TopLeftToScreenPoint(Vector3 topLeft) const;
  Vector3 ScreenToTopLeftPoint(Vector3 screen) const;
  Vector3 TopLeftToWorldPoint(Vector3 topLeft) const {
    return ScreenToWorldPoint(TopLeftToScreenPoint(topLeft));
  }
  Vector3 WorldToTopLeftPoint(Vector3 world) const { return ScreenToTopLeftPoint(WorldToScreenPoint(world)); }

  // The enabled effect passes on this camera's object, in the order they run.
  std::vector<CameraEffect*> effects() const;
};

}  // namespace halvion
