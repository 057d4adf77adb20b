/*
 * Blurs the camera's rectangle of the frame in place, with a radius scaled to the frame's height.
 */
#include "platform/render/effects/blur_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace halvion {

int BlurEffect::FrameRadius(int frameHeight) const {
  if (radius <= 0) return 0;
  const int scaled =
      static_cast<int>(std::lround(static_cast<double>(radius) * frameHeight / Screen::kDefaultHeight));
  // Radius 1 in a 136-pixel-high frame rounds to 0, which would switch the blur off.
  return std::max(scaled, 1);
}

void BlurEffect::Apply(SDL_Surface* frame, const Camera& cam) {
  if (!frame) return;
  effects::DownsampledBlur(frame, cam.frameRect(), downsample, FrameRadius(frame->h), iterations, scratch_);
}

}  // namespace halvion
