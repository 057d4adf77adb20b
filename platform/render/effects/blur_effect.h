#pragma once
// Blurs what its camera drew (the pause screen's backdrop).
#include "platform/render/camera_effect.h"
#include "platform/render/effects/blur.h"

namespace halvion {

class BlurEffect : public CameraEffect {
 public:
  // Box radius in pixels of the 544-pixel-high reference frame (scaled to the actual frame,
  // so the picture looks alike at any size); 0 leaves the picture sharp.
  int radius = 4;
  // Box passes; two or three look Gaussian.
  int iterations = 2;
  // Halvings of the frame before blurring (0 = full size); cheaper, softer.
  int downsample = 1;

  void Apply(SDL_Surface* frame, const Camera& cam) override;
  // The radius in pixels of a frame this high (at least 1 unless radius is 0).
  int FrameRadius(int frameHeight) const;

 private:
  effects::BlurScratch scratch_;
};

}  // namespace halvion
