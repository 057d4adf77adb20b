#pragma once
// Twists what its camera drew around a point of its viewport.
#include "platform/render/camera_effect.h"
#include "platform/render/effects/twirl.h"

namespace halvion {

class TwirlEffect : public CameraEffect {
 public:
  // Viewport point, (0, 0) bottom-left, (1, 1) top-right.
  Vector2 center{0.5f, 0.5f};
  // Degrees of turn at the centre; positive is counter-clockwise.
  float angle = 50;
  // Half-axes in viewport widths and heights (content may give one number for both).
  Vector2 radius{0.3f, 0.3f};

  void Apply(SDL_Surface* frame, const Camera& cam) override;

 private:
  effects::TwirlScratch scratch_;
};

}  // namespace halvion
