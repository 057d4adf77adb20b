#pragma once
// An image-effect pass of a camera. After a camera has drawn its objects into the frame,
// the renderer runs the camera's effect passes in order; each changes the frame's pixels
// (blur, noise, twirl, masked fade...). An effect is a component on the camera's object:
// it runs while it is enabled and its object is active.
#include <SDL.h>

#include "platform/scene/component.h"

namespace halvion {

class Camera;

class CameraEffect : public Component {
 public:
  // `frame` is the whole offscreen frame (SDL_PIXELFORMAT_RGBA32, frame->w × frame->h,
  // not locked); passes should limit their work to cam.frameRect() (the camera's viewport
  // in top-left pixel coordinates). Called once per frame in which the camera draws.
  virtual void Apply(SDL_Surface* frame, const Camera& cam) = 0;

  // Passes of one camera run in ascending order, then in the order they were added.
  int effectOrder = 0;
};

}  // namespace halvion
